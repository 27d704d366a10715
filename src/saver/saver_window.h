// The window that owns everything the saver shows: it lays the screen out on
// a fixed design canvas centred on the screen, composes every element into
// an off-screen bitmap and paints by copying from it.
#pragma once

#include "elements/image_elements.h"
#include "globe/globe_element.h"
#include "saver/screen_fit.h"
#include "elements/table_element.h"
#include "elements/text_element.h"
#include "elements/text_list_element.h"
#include "platform/afx/afxwin.h"
#include "time/clock_face.h"
#include "time/clock_settings.h"

class SaverWindow : public CWnd {
public:
    explicit SaverWindow(BOOL autoDelete);
    ~SaverWindow() override;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    virtual BOOL CreateSaver(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent);

    int ComputeSizeClass() const;
    // Marks a design rectangle (none: the whole client area) for repainting.
    void InvalidateDesignRect(const RECT* designRect, BOOL erase);
    void ScreenToDesign(POINT& point) const;
    // TRUE when the saver may end or start the browser.
    BOOL CheckPassword();
    // WM_USER: starts the browser on the site; the saver ends when it starts.
    LRESULT LaunchBrowser(WPARAM wParam, LPARAM lParam);

    int SizeClass() const { return m_sizeClass; }
    CPoint Origin() const { return m_origin; }
    const ScreenFit& Fit() const { return m_fit; }
    CDC& Canvas() { return m_canvasDC; }

protected:
    void CreateCanvas();
    void ClearCanvas();
    void ReleaseCanvas();
    void ComposeElements();
    void DrawAll();
    void DrawEventsFrame();
    void ShowEventsPanel();
    void ReadSettings();
    void FillCityList();
    void SetCityListFont();
    void ComposeClocks();
    void RefreshClocks();
    BOOL AssignClockCity();

    // Timers and display states.
    int OnCreate(LPCREATESTRUCT create);
    void OnDestroy();
    void OnTimer(UINT id);
    BOOL ResetAnimationTimer(int seconds);
    void RedrawClocks();
    void OnGlobeTimer(UINT id);
    void OnAdvertTimer(UINT id);
    void OnMinuteTick();
    // Draws an element into the canvas, invalidates its bounds and updates the window.
    void ShowElement(DisplayElement& element);
    void DrawIntoCanvas(DisplayElement& element);

    // Input.
    void OnMouseMove(UINT keys, CPoint point);
    void OnLButtonDown(UINT keys, CPoint point);
    void OnLButtonUp(UINT keys, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void UpdateCursor(POINT design);
    void HoldDisplay(POINT design);
    void PressGlobe(POINT design);
    BOOL PressClock(POINT design);
    void OpenCityPicker(const RECT& band);
    void CloseCityPicker();
    CPoint PointerInDesign() const;

    // The country display.
    void ShowCountry(int index, BOOL holdWhenProfiled = FALSE);
    void TourStep();
    void PlaceFlag();
    void DrawConnector(int index);
    void ClearCountryName();
    void ClearFlag();
    void ClearProfile();
    void HideCountry();

    // The advertisement.
    void StartAdvert();
    void MoveAdvert();
    void EndAdvert();

    // The date line and the day's events.
    BOOL LoadTodaysEvents(const CTime* time = nullptr);
    // Shows the label and the list when today has events; TRUE when the
    // day changed since the last call, so the list holds a new day.
    BOOL RefreshEvents();

    void OnPaint();
    // WM_DISPLAYCHANGE: the screen took a new size; the canvas is fitted to it anew.
    LRESULT OnDisplayChange(WPARAM colourBits, LPARAM size);
    void FitToScreen();
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* changer);
    void PostNcDestroy() override;

    static const MessageMap* GetThisMessageMap();
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

    CString m_password;
    int m_sizeClass = 0;
    CPoint m_origin;
    // How the canvas reaches the screen; m_origin is its origin.
    ScreenFit m_fit;
    bool m_fillScreen = false;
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
    UINT m_animationTimer = 0;
    UINT m_minuteTimer = 0;
    UINT m_eventsTimer = 0;
    int m_eventsDay = 0;
    int m_editingClock = -1;
    CComboBox m_cityCombo;
    CFont m_cityFont;
    GlobeElement m_globe;
    TextElement m_title;
    TextElement m_dateLine;
    TextElement m_todayLabel;
    TextListElement m_events;
    ImageElement m_logo;
    ImageElement m_webButton;
    ImageElement m_flag;
    TableElement m_profileTop;
    TableElement m_profileBody;
    ClockFace m_clocks[5];
    ClockCity m_clockCities[5];
    MovingImageElement m_advert;
    int m_spinDirection = 0;
    int m_spinning = 0;
    BOOL m_autoDelete;

    // Timer 1 runs at n × 1000 + 100 ms: 20.1 s while the display is held,
    // 1.1 s before a spin's first repeat.
    static constexpr int kHoldSeconds = 20;
    static constexpr int kSpinRepeatSeconds = 1;
    enum TimerId : UINT { kAnimationTimer = 1, kMinuteTimer = 2, kEventsTimer = 3 };
    static constexpr UINT kCityListId = 1026;

private:
    // The device context's palette state while painting the canvas onto it.
    bool SelectsPalette(CDC& dc) const;
    int RealizeInForeground();
};
