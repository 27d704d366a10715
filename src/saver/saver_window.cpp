/*
 * Builds the saver's display on an off-screen canvas in design coordinates and copies that canvas,
 * scaled and placed by m_fit, to the window. The constructor reads the settings, composes the
 * parts and draws them once, before CreateSaver makes the window. From then on OnPaint only
 * copies, so a change to the display has to be drawn into the canvas first and the window
 * invalidated after it. The palette handlers repaint when realizing m_palette changes entries, and
 * a new screen size changes the fit but not the layout. The message map at the end ties these
 * methods, the timers and the mouse input to their messages.
 */
#include "saver/saver_window.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "content/browser.h"
#include "dialogs/password_dialog.h"
#include "dialogs/password_scrambling.h"
#include "elements/display_style.h"
#include "elements/selected_palette.h"
#include "elements/selected_pen.h"
#include "image/shared_palette.h"
#include "platform/drawing.h"
#include "platform/kernel/start_trace.h"
#include "platform/rcdefs.h"
#include "profile/settings.h"
#include "saver/layout.h"

namespace {

// Loads a picture for an element; a missing one leaves the element empty.
void LoadPicture(DisplayElement& element, LPCSTR name) {
    DibImage picture;
    if (picture.LoadDib(name)) element.SetImage(picture);
}

// Blackens what of `paint` lies outside `canvas`: the bands above and below
// it, and those left and right of it between them.
void FillAround(HDC dc, const CRect& paint, const CRect& canvas) {
    const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // Clamping each edge to the painted area, and bottom and right to no less than top and left,
    // keeps the bands from overlapping or turning inside out. With paint 0,0–1920,1080 and canvas
    // 240,0–1680,1080, the upper and lower bands are empty and the side bands cover x 0–240 and
    // 1680–1920. A canvas wholly below the painted area gives top = bottom = paint.bottom, and the
    // first band covers everything.
    const LONG top = std::clamp(canvas.top, paint.top, paint.bottom);
    const LONG bottom = std::clamp(canvas.bottom, top, paint.bottom);
    const LONG left = std::clamp(canvas.left, paint.left, paint.right);
    const LONG right = std::clamp(canvas.right, left, paint.right);
    for (const RECT& band : {RECT{paint.left, paint.top, paint.right, top},
                             RECT{paint.left, bottom, paint.right, paint.bottom},
                             RECT{paint.left, top, left, bottom}, RECT{right, top, paint.right, bottom}})
        if (!IsRectEmpty(&band)) ::FillRect(dc, &band, black);
}

}  // namespace

// The order of the steps matters: the size class and m_fillScreen feed FitToScreen, the palette
// must exist before the globe takes its handle, ReadSettings supplies m_blobs to ComposeElements,
// and DrawAll needs both the canvas and the composed parts.
SaverWindow::SaverWindow(BOOL autoDelete) : m_lastMouse(-1, -1), m_autoDelete(autoDelete) {
    // Seeding from the clock gives std::rand a different sequence from one start to another.
    std::srand(static_cast<unsigned>(CTime::GetCurrentTime().GetTime()));
    m_sizeClass = ComputeSizeClass();
    CRect canvas = layout::kCanvas.For(m_sizeClass);
    m_fillScreen = settings::ReadInt(settings::kFillScreen, settings::kDefaultFillScreen) != 0;
    FitToScreen();
    KeepEnlargedPictures();
    CreateSharedPalette(m_palette);
    m_globe.Globe().UsePalette(static_cast<HPALETTE>(m_palette.GetSafeHandle()));
    ReadSettings();
    m_canvas.Create(canvas.Size());
    ComposeElements();
    m_eventsPanel.Refresh(CTime::GetCurrentTime());
    platform::start_trace::Step("saver's parts composed");
    DrawAll();
    platform::start_trace::Step("first DrawAll");
}

SaverWindow::~SaverWindow() = default;

void SaverWindow::FitToScreen() {
    CRect canvas = layout::kCanvas.For(m_sizeClass);
    // The casts keep the low 16 bits of each measure, which leaves sizes up to 32767 pixels
    // unchanged.
    CSize screen(static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN)), static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN)));
    m_fit = ScreenFit(canvas.Size(), screen, m_fillScreen);
}

void SaverWindow::KeepEnlargedPictures() {
    const int megabytes = settings::ReadInt(settings::kEnlargedFramesMB, settings::kDefaultEnlargedFramesMB);
    // The shift turns megabytes into bytes: 64 becomes 67108864. A negative setting is raised to 0
    // first, as converting it to size_t would give an enormous limit.
    platform::drawing::KeepStretchedAreas(size_t(std::max(megabytes, 0)) << 20);
}

// The layout keeps the size class it was built for; only where the canvas
// lies on the screen, and how large, follows the screen. The pictures
// enlarged for the old size would only hold the memory the new ones need.
LRESULT SaverWindow::OnDisplayChange(WPARAM, LPARAM) {
    FitToScreen();
    KeepEnlargedPictures();
    Invalidate(FALSE);
    return 0;
}

// Both measures must reach a step for its class to apply: 1280x720 gets class 1, because 720 is
// below 768, and anything narrower than 800 or lower than 600 gets class 0. The result indexes the
// layout tables, so it has to stay within 0 to 2.
int SaverWindow::ComputeSizeClass() {
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    if (width >= 1024 && height >= 768) return 2;
    if (width >= 800 && height >= 600) return 1;
    return 0;
}

void SaverWindow::ReadSettings() {
    m_browserPath = settings::ReadString(settings::kBrowserPath, "");
    m_browserSite = settings::ReadString(settings::kBrowserSite, DefaultSiteAddress());
    m_globeActiveTime = settings::ReadInt(settings::kGlobeActiveTime, settings::kDefaultGlobeActiveTime);
    m_sleepActiveTime = settings::ReadInt(settings::kSleepActiveTime, settings::kDefaultSleepActiveTime);
    m_blobs = settings::ReadInt(settings::kBlobs, settings::kDefaultBlobs);
    CString stored = settings::ReadString(settings::kPassword, settings::kNoPassword);
    // A stored value that means no password becomes an empty m_password, which CheckPassword
    // accepts without showing a prompt.
    m_password = settings::MeansNoPassword(stored) ? CString() : UnscrambledPassword(stored);
}

// Gives each part its place from the layout tables, all for the one size class and in design
// coordinates, so nothing here depends on the real screen size.
void SaverWindow::ComposeElements() {
    const int size = m_sizeClass;
    m_logo.SetRect(layout::kLogo.For(size));
    LoadPicture(m_logo, "LOGO");
    m_webButton.SetRect(layout::kWebButton.For(size));
    LoadPicture(m_webButton, "WEB");
    m_country.Compose({layout::kTitle.For(size), layout::kProfileTop.For(size), layout::kProfileBody.For(size),
                       layout::kProfileSectionLimit[size]});
    m_eventsPanel.Compose({layout::kDateLine.For(size), layout::kTodayLabel.For(size), layout::kEvents.For(size),
                           layout::kLogo.For(size).right, layout::kCanvas.For(size), layout::kCalendar[size]});
    CRect clocks[WorldClocks::kCount];
    for (int i = 0; i < WorldClocks::kCount; ++i) clocks[i] = layout::kClocks[i].For(size);
    m_clocks.Compose(clocks);
    m_globe.Compose(layout::kGlobe.For(size), m_blobs);
    m_advert.Compose(layout::kCanvas.For(size));
}

// Draws into the canvas only and invalidates nothing: the constructor calls it before there is a
// window, and a later caller must invalidate the window itself. The frame goes first, so that
// whatever overlaps it is drawn on top.
void SaverWindow::DrawAll() {
    CDC& dc = m_canvas.DC();
    m_eventsPanel.DrawFrame(dc);
    {
        // The inner braces end the pen object's life before the logo and the other parts are
        // drawn.
        SelectedPen red(dc, 2, display_style::kRed);
        if (red.IsSelected()) {
            CRect canvas = layout::kCanvas.For(m_sizeClass);
            dc.MoveTo(canvas.left, canvas.bottom - 1);
            dc.LineTo(canvas.right - 12, canvas.bottom - 1);
        }
    }
    m_logo.Draw(&dc);
    m_globe.Draw(dc);
    m_webButton.Draw(&dc);
    m_eventsPanel.Draw(dc);
    m_country.Draw(dc);
    m_clocks.Draw(dc);
}

BOOL SaverWindow::CreateSaver(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent) {
    // Being static, the class name is registered at the first call and reused by later ones.
    static LPCSTR className = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
                                                  static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // CreateEx takes a width and a height, not a right and bottom edge. WM_CREATE arrives during
    // this call, so OnCreate has already started the timers when it returns.
    BOOL created = CreateEx(exStyle, className, "", style, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, parent ? parent->GetSafeHwnd() : nullptr, nullptr);
    platform::start_trace::Step("window made and shown");
    // The picker's parent has to be an existing window, so it is set only after creation
    // succeeded.
    if (created) m_clocks.SetPickerParent(this, kCityListId);
    return created;
}

// Converts the point in place, in two steps, because m_fit works from client coordinates and not
// from screen ones.
void SaverWindow::ScreenToDesign(POINT& point) const {
    ScreenToClient(&point);
    point = m_fit.ToDesign(point);
}

BOOL SaverWindow::CheckPassword() { return m_password.IsEmpty() || CheckPasswordPrompt(this, m_password, &m_fit); }

LRESULT SaverWindow::LaunchBrowser(WPARAM, LPARAM) {
    // Looked up when the web button is pressed: the desktop is asked only
    // by the few who press it, and start-up does not wait for its answer.
    if (m_browserPath.IsEmpty()) m_browserPath = FindDefaultBrowser();
    // If the browser does not start, the saver simply goes on. With m_autoDelete set,
    // DestroyWindow ends in PostNcDestroy deleting this object, so no member may be touched after
    // it.
    if (LaunchBrowserLoop(this, m_browserPath, m_browserSite)) DestroyWindow();
    return 0;
}

void SaverWindow::OnPaint() {
    // Made before the test for a canvas, because constructing it validates the update region;
    // returning without it would make Windows send WM_PAINT again and again.
    CPaintDC dc(this);
    if (!m_canvas.IsCreated()) return;
    CRect paint(dc.m_ps.rcPaint);
    SelectedPalette palette(dc.GetSafeHdc(), m_palette, TRUE);
    // Around a canvas smaller than the screen the screen stays black. Only
    // the painted part is scaled: the context is clipped to it.
    CRect canvas(m_fit.Origin(), m_fit.Size());
    FillAround(dc.GetSafeHdc(), paint, canvas);
    CRect copied;
    // The intersection serves only as a test: when the painted area lies wholly in the black
    // border, nothing is copied.
    if (copied.IntersectRect(paint, canvas)) {
        CSize design = m_canvas.Size();
        // A palette display has only its palette's colours: it repeats or
        // picks pixels, never blends them into colours it does not have.
        dc.SetStretchBltMode((GetDeviceCaps(dc.GetSafeHdc(), RASTERCAPS) & RC_PALETTE) ? COLORONCOLOR : HALFTONE);
        // The whole canvas is always mapped to its whole place on the screen, whatever part is
        // being painted. The scale therefore stays the same, and a partly repainted area lines up
        // with the pixels around it.
        dc.StretchBlt(canvas.left, canvas.top, canvas.Width(), canvas.Height(), &m_canvas.DC(), 0, 0, design.cx,
                      design.cy, SRCCOPY);
    }
}

// Painting covers every pixel it is asked for, around the canvas and on it:
// erasing first would only write the screen twice (at 3840x2160, 33 MB).
LRESULT SaverWindow::OnEraseBackground(WPARAM, LPARAM) { return m_canvas.IsCreated() ? TRUE : Default(); }

int SaverWindow::RealizeInForeground() {
    CClientDC dc(this);
    // The temporary object keeps the palette selected until the end of this statement, so the
    // count is read while it still is, and dc outlives both.
    return SelectedPalette(dc.GetSafeHdc(), m_palette, FALSE).ChangedEntries();
}

BOOL SaverWindow::OnQueryNewPalette() {
    if (RealizeInForeground() > 0) {
        InvalidateRect(nullptr, TRUE);
        return TRUE;
    }
    return CWnd::OnQueryNewPalette();
}

void SaverWindow::OnPaletteChanged(CWnd* changer) {
    CWnd::OnPaletteChanged(changer);
    // Realizing the palette makes Windows send this message again, so answering the window's own
    // change could go on without end.
    if (changer == this) return;
    if (RealizeInForeground() > 0) InvalidateRect(nullptr, TRUE);
}

void SaverWindow::PostNcDestroy() {
    // This is the last call a window object gets, so it may delete itself here. With m_autoDelete
    // FALSE the object stays its owner's to destroy; pass TRUE only for one made with new.
    if (m_autoDelete) delete this;
}

const MessageMap* SaverWindow::GetThisMessageMap() {
    // The map is built once, at the first call, and is linked to the map of CWnd, which serves the
    // messages not listed here.
    static const MessageMap map{CWnd::GetThisMessageMap(),
                                {
                                    msg::Create(&SaverWindow::OnCreate),
                                    msg::Destroy(&SaverWindow::OnDestroy),
                                    msg::Timer(&SaverWindow::OnTimer),
                                    msg::Paint(&SaverWindow::OnPaint),
                                    msg::Raw(WM_ERASEBKGND, &SaverWindow::OnEraseBackground),
                                    msg::Raw(WM_DISPLAYCHANGE, &SaverWindow::OnDisplayChange),
                                    msg::QueryNewPalette(&SaverWindow::OnQueryNewPalette),
                                    msg::PaletteChanged(&SaverWindow::OnPaletteChanged),
                                    msg::Mouse(WM_MOUSEMOVE, &SaverWindow::OnMouseMove),
                                    msg::Mouse(WM_LBUTTONDOWN, &SaverWindow::OnLButtonDown),
                                    msg::Mouse(WM_LBUTTONUP, &SaverWindow::OnLButtonUp),
                                    msg::SetCursor(&SaverWindow::OnSetCursor),
                                    msg::Raw(WM_USER, &SaverWindow::LaunchBrowser),
                                }};
    return &map;
}
