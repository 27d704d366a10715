// The window that owns everything the saver shows: it lays the screen out on
// a fixed design canvas centred on the screen, composes every element into
// an off-screen bitmap and paints by copying from it.
#pragma once

#include "elements/image_elements.h"
#include "elements/table_element.h"
#include "elements/text_element.h"
#include "elements/text_list_element.h"
#include "platform/afx/afxwin.h"

class SaverWindow : public CWnd {
public:
    explicit SaverWindow(BOOL autoDelete);
    ~SaverWindow() override;

    virtual BOOL CreateSaver(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent);

    int ComputeSizeClass() const;
    // Marks a design rectangle (none: the whole client area) for repainting.
    void InvalidateDesignRect(const RECT* designRect, BOOL erase);
    void ScreenToDesign(POINT& point) const;
    // TRUE when the saver may end or start the browser.
    BOOL CheckPassword();

    int SizeClass() const { return m_sizeClass; }
    CPoint Origin() const { return m_origin; }
    CDC& Canvas() { return m_canvasDC; }

protected:
    void CreateCanvas();
    void ClearCanvas();
    void ReleaseCanvas();
    void ComposeElements();
    void DrawAll();
    void ReadSettings();

    void OnPaint();
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* changer);
    void PostNcDestroy() override;

    static const MessageMap* GetThisMessageMap();
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

    CString m_password;
    int m_sizeClass = 0;
    CPoint m_origin;
    CPoint m_lastMouse;
    int m_animating = 0;
    CDC m_canvasDC;
    CBitmap m_canvasBitmap;
    CBitmap m_savedBitmap;
    CPalette m_palette;
    CPalette m_savedPalette;
    CString m_browserPath;
    CString m_browserSite;
    int m_globeActiveTime = 0;
    int m_sleepActiveTime = 0;
    int m_minuteCount = 0;
    int m_showFlags = 0;
    int m_blobs = 0;
    CTimeSpan m_zoneOffset;
    UINT m_animationTimer = 0;
    UINT m_minuteTimer = 0;
    UINT m_eventsTimer = 0;
    int m_eventsDay = 0;
    int m_editingClock = -1;
    CComboBox m_cityCombo;
    TextElement m_title;
    TextElement m_dateLine;
    TextElement m_todayLabel;
    TextListElement m_events;
    ImageElement m_logo;
    ImageElement m_webButton;
    ImageElement m_flag;
    TableElement m_profileTop;
    TableElement m_profileBody;
    MovingImageElement m_advert;
    int m_spinDirection = 0;
    int m_spinning = 0;
    BOOL m_autoDelete;

private:
    // The device context's palette state while painting the canvas onto it.
    bool SelectsPalette(CDC& dc) const;
    int RealizeInForeground();
};
