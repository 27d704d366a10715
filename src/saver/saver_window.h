// The window that owns everything the saver shows: it lays the screen out on
// a fixed design canvas centred on the screen, composes the display from its
// parts (the globe, the country shown, the date and events, the clocks, the
// advertisement), drives them from its three timers and the user's input,
// and paints by copying from the canvas.
#pragma once

#include "content/advert.h"
#include "content/events_panel.h"
#include "elements/image_elements.h"
#include "elements/screen_fit.h"
#include "globe/country_display.h"
#include "globe/globe_animation.h"
#include "platform/afx/afxwin.h"
#include "saver/saver_canvas.h"
#include "time/world_clocks.h"

// Animating: the globe turns, the pointer hidden. Held: input stopped it for
// 20.1 s. Spinning: the left button holds it turning from a strip.
// Advertisement: the picture drifts over a black screen, over one of the
// other three, which comes back when it ends.
enum class DisplayState { Animating, Held, Spinning, Advertisement };

class SaverWindow : public CWnd {
public:
    explicit SaverWindow(BOOL autoDelete);
    ~SaverWindow() override;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    virtual BOOL CreateSaver(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent);

    static int ComputeSizeClass();
    void ScreenToDesign(POINT& point) const;
    // TRUE when the saver may end or start the browser.
    BOOL CheckPassword();
    // WM_USER: starts the browser on the site; the saver ends when it starts.
    LRESULT LaunchBrowser(WPARAM wParam, LPARAM lParam);

    int SizeClass() const { return m_sizeClass; }
    CPoint Origin() const { return m_fit.Origin(); }
    const ScreenFit& Fit() const { return m_fit; }
    CDC& Canvas() { return m_canvas.DC(); }
    DisplayState State() const { return m_state; }
    // The parts of the display, for whoever looks at what it shows.
    const GlobeElement& Globe() const { return m_globe.Globe(); }
    const CountryDisplay& Country() const { return m_country; }
    const WorldClocks& Clocks() const { return m_clocks; }
    const Advert& Advertisement() const { return m_advert; }

protected:
    void ReadSettings();
    void ComposeElements();
    void DrawAll();

    // Timers and display states.
    int OnCreate(LPCREATESTRUCT create);
    void OnDestroy();
    void OnTimer(UINT id);
    BOOL ResetAnimationTimer(int seconds);
    void OnGlobeTimer(UINT id);
    void OnAdvertTimer(UINT id);
    // What timer 2 does, by the state: the minute step of the display or of the advertisement.
    void OnMinuteTimer();
    void OnMinuteTick();
    // The moves between the display states.
    void ResumeAnimation();
    void HoldDisplay(POINT design);
    void HoldForTour();
    void StartSpin(SpinDirection direction, POINT design);
    void EndSpin(POINT design);
    void StartAdvert();
    void EndAdvert();

    // Input.
    void OnMouseMove(UINT keys, CPoint point);
    void OnLButtonDown(UINT keys, CPoint point);
    void OnLButtonUp(UINT keys, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void UpdateCursor(POINT design);
    void PressGlobe(POINT design);
    void CloseCityPicker();
    CPoint PointerInDesign() const;

    void OnPaint();
    LRESULT OnEraseBackground(WPARAM dc, LPARAM);
    // WM_DISPLAYCHANGE: the screen took a new size; the canvas is fitted to it anew.
    LRESULT OnDisplayChange(WPARAM colourBits, LPARAM size);
    void FitToScreen();
    // Gives the platform the memory for the globe's enlarged pictures,
    // forgetting those of the screen's earlier size.
    static void KeepEnlargedPictures();
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* changer);
    void PostNcDestroy() override;

    static const MessageMap* GetThisMessageMap();
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

    CString m_password;
    int m_sizeClass = 0;
    // How the canvas reaches the screen.
    ScreenFit m_fit;
    bool m_fillScreen = false;
    CPoint m_lastMouse;
    DisplayState m_state = DisplayState::Held;
    // The state an advertisement returns to.
    DisplayState m_stateUnderAdvert = DisplayState::Held;
    SpinDirection m_spinDirection = SpinDirection::Forward;
    CPalette m_palette;
    SaverCanvas m_canvas{*this, m_fit, m_palette};
    CString m_browserPath;
    CString m_browserSite;
    int m_globeActiveTime = 0;
    int m_sleepActiveTime = 0;
    int m_minuteCount = 0;
    int m_blobs = 0;
    UINT m_animationTimer = 0;
    UINT m_minuteTimer = 0;
    UINT m_eventsTimer = 0;
    ImageElement m_logo;
    ImageElement m_webButton;
    GlobeAnimation m_globe{m_canvas};
    CountryDisplay m_country{m_canvas, m_globe.Globe()};
    EventsPanel m_eventsPanel{m_canvas};
    WorldClocks m_clocks{m_canvas};
    Advert m_advert{m_canvas};
    BOOL m_autoDelete;

    // Timer 1 runs at n × 1000 + 100 ms: 20.1 s while the display is held,
    // 1.1 s before a spin's first repeat.
    static constexpr int kHoldSeconds = 20;
    static constexpr int kSpinRepeatSeconds = 1;
    enum TimerId : UINT { kAnimationTimer = 1, kMinuteTimer = 2, kEventsTimer = 3 };
    static constexpr UINT kCityListId = 1026;

private:
    int RealizeInForeground();
};
