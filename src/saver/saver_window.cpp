#include "saver/saver_window.h"

#include <cstdlib>
#include <ctime>

#include "app/settings.h"
#include "content/browser.h"
#include "content/daily_events.h"
#include "dialogs/password_dialog.h"
#include "dialogs/password_scrambling.h"
#include "elements/selected_pen.h"
#include "image/shared_palette.h"
#include "platform/rcdefs.h"
#include "resources/resource_ids.h"
#include "saver/layout.h"

namespace {

const COLORREF kBlack = PALETTERGB(0, 0, 0);
const COLORREF kWhite = PALETTERGB(255, 255, 255);
const COLORREF kRed = PALETTERGB(208, 0, 32);
const COLORREF kLightGrey = PALETTERGB(220, 220, 220);
const COLORREF kGrey = PALETTERGB(192, 192, 192);
const COLORREF kFrameGrey = PALETTERGB(96, 96, 96);

constexpr int kRomanPitch = 0x12;  // variable pitch, roman family
constexpr int kSwissPitch = 0x22;  // variable pitch, swiss family

// Loads a picture for an element; a missing one leaves the element empty.
void LoadPicture(DisplayElement& element, LPCSTR name) {
    DibImage picture;
    if (picture.LoadDib(name)) element.SetImage(picture);
}

void SetTextStyle(TextElement& element, LPCSTR face, int points, int pitchAndFamily) {
    element.SetFontName(face);
    element.SetPointSize(points);
    element.SetPitchAndFamily(pitchAndFamily);
}

void SetProfileStyle(TableElement& table, const CRect& rect) {
    table.SetRect(rect);
    SetTextStyle(table, "Arial", 8, kSwissPitch);
    table.SetColor(kWhite);
    table.SetLabelColor(kLightGrey);
    table.SetValueColor(kGrey);
    table.SetBackgroundMode(TRANSPARENT);
}

CString LoadText(UINT id) {
    char text[260];
    return LoadString(GetProgramInstance(), id, text, sizeof text) ? CString(text) : CString();
}

}  // namespace

SaverWindow::SaverWindow(BOOL autoDelete) : m_lastMouse(-1, -1), m_showFlags(1), m_autoDelete(autoDelete) {
    std::srand(static_cast<unsigned>(CTime::GetCurrentTime().GetTime()));
    m_sizeClass = ComputeSizeClass();
    m_fillScreen = settings::ReadInt(settings::kFillScreen, settings::kDefaultFillScreen) != 0;
    FitToScreen();
    CreateSharedPalette(m_palette);
    SetDecodePalette(static_cast<HPALETTE>(m_palette.GetSafeHandle()));
    ReadSettings();
    CreateCanvas();
    ComposeElements();
    RefreshEvents();
    DrawAll();
}

SaverWindow::~SaverWindow() { ReleaseCanvas(); }

void SaverWindow::FitToScreen() {
    CRect canvas = layout::kCanvas.For(m_sizeClass);
    CSize screen(static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN)), static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN)));
    m_fit = ScreenFit(canvas.Size(), screen, m_fillScreen);
    m_origin = m_fit.Origin();
}

// The layout keeps the size class it was built for; only where the canvas
// lies on the screen, and how large, follows the screen.
LRESULT SaverWindow::OnDisplayChange(WPARAM, LPARAM) {
    FitToScreen();
    Invalidate(FALSE);
    return 0;
}

int SaverWindow::ComputeSizeClass() const {
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    if (width >= 1024 && height >= 768) return 2;
    if (width >= 800 && height >= 600) return 1;
    return 0;
}

void SaverWindow::ReadSettings() {
    m_browserPath = settings::ReadString(settings::kBrowserPath, "");
    if (m_browserPath.IsEmpty()) m_browserPath = FindDefaultBrowser();
    m_browserSite = settings::ReadString(settings::kBrowserSite, DefaultSiteAddress());
    m_globeActiveTime = settings::ReadInt(settings::kGlobeActiveTime, settings::kDefaultGlobeActiveTime);
    m_sleepActiveTime = settings::ReadInt(settings::kSleepActiveTime, settings::kDefaultSleepActiveTime);
    m_blobs = settings::ReadInt(settings::kBlobs, settings::kDefaultBlobs);
    CString stored = settings::ReadString(settings::kPassword, settings::kNoPassword);
    m_password = settings::MeansNoPassword(stored) ? CString() : UnscrambledPassword(stored);
}

void SaverWindow::CreateCanvas() {
    HDC screen = ::GetDC(nullptr);
    if (!screen) return;
    CRect canvas = layout::kCanvas.For(m_sizeClass);
    if (m_canvasDC.Attach(::CreateCompatibleDC(screen)) &&
        m_canvasBitmap.Attach(::CreateCompatibleBitmap(screen, canvas.Width(), canvas.Height()))) {
        if (HGDIOBJ previous = ::SelectObject(m_canvasDC.GetSafeHdc(), m_canvasBitmap.GetSafeHandle())) {
            m_savedBitmap.Attach(previous);
            if ((m_canvasDC.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) && m_palette.GetSafeHandle()) {
                if (HPALETTE old = ::SelectPalette(m_canvasDC.GetSafeHdc(),
                                                   static_cast<HPALETTE>(m_palette.GetSafeHandle()), FALSE)) {
                    m_savedPalette.Attach(old);
                    ::RealizePalette(m_canvasDC.GetSafeHdc());
                }
            }
            ClearCanvas();
        }
    }
    ::ReleaseDC(nullptr, screen);
}

void SaverWindow::ClearCanvas() {
    if (!m_canvasDC.GetSafeHdc()) return;
    CRect canvas = layout::kCanvas.For(m_sizeClass);
    CBrush black;
    if (black.CreateSolidBrush(kBlack)) m_canvasDC.FillRect(&canvas, &black);
}

void SaverWindow::ReleaseCanvas() {
    if (!m_canvasDC.GetSafeHdc()) return;
    if (m_canvasBitmap.GetSafeHandle()) {
        if (m_savedBitmap.GetSafeHandle()) ::SelectObject(m_canvasDC.GetSafeHdc(), m_savedBitmap.Detach());
        if (m_savedPalette.GetSafeHandle())
            ::SelectPalette(m_canvasDC.GetSafeHdc(), static_cast<HPALETTE>(m_savedPalette.Detach()), FALSE);
        m_canvasBitmap.DeleteObject();
    }
    m_canvasDC.DeleteDC();
}

void SaverWindow::ComposeElements() {
    m_logo.SetRect(layout::kLogo.For(m_sizeClass));
    LoadPicture(m_logo, "LOGO");
    m_webButton.SetRect(layout::kWebButton.For(m_sizeClass));
    LoadPicture(m_webButton, "WEB");

    m_title.SetRect(layout::kTitle.For(m_sizeClass));
    m_title.SetAlignment(AlignRight);
    m_title.SetColor(kWhite);
    m_title.SetBackgroundColor(kBlack);
    m_title.SetUnderlined(TRUE);
    m_title.SetUnderlineColor(kRed);
    SetTextStyle(m_title, "TimesNewRoman", 26, kRomanPitch);

    m_flag.SetFrameColor(kFrameGrey);
    m_flag.SetFramed(TRUE);

    m_dateLine.SetRect(layout::kDateLine.For(m_sizeClass));
    m_dateLine.SetAlignment(AlignCenter);
    m_dateLine.SetColor(kLightGrey);
    m_dateLine.SetBackgroundColor(kBlack);
    SetTextStyle(m_dateLine, "TimesNewRoman", 11, kRomanPitch);
    m_dateLine.SetText(BuildDateLine(CTime::GetCurrentTime()));

    m_todayLabel.SetRect(layout::kTodayLabel.For(m_sizeClass));
    m_todayLabel.SetBackgroundColor(kBlack);
    m_todayLabel.SetColor(kRed);
    SetTextStyle(m_todayLabel, "TimesNewRoman", 11, kRomanPitch);
    m_todayLabel.SetText(LoadText(IDS_TODAY));

    m_events.SetRect(layout::kEvents.For(m_sizeClass));
    m_events.SetBackgroundColor(kBlack);
    SetTextStyle(m_events, "TimesNewRoman", 11, kRomanPitch);
    m_events.SetMargin(4);

    ComposeClocks();

    m_globe.SetRect(layout::kGlobe.For(m_sizeClass));
    m_globe.SetFrameCount(32);
    m_globe.SetFrame(0);
    m_globe.SetShowMarkers(m_blobs);

    SetProfileStyle(m_profileTop, layout::kProfileTop.For(m_sizeClass));
    SetProfileStyle(m_profileBody, layout::kProfileBody.For(m_sizeClass));
    m_profileBody.SetSectionLimit(layout::kProfileSectionLimit[m_sizeClass]);

    m_advert.SetVisible(FALSE);
}

void SaverWindow::DrawAll() {
    {
        SelectedPen red(m_canvasDC, 2, kRed);
        if (red.IsSelected()) {
            if (m_events.IsVisible()) DrawEventsFrame();
            CRect canvas = layout::kCanvas.For(m_sizeClass);
            m_canvasDC.MoveTo(canvas.left, canvas.bottom - 1);
            m_canvasDC.LineTo(canvas.right - 12, canvas.bottom - 1);
        }
    }
    DisplayElement* const elements[] = {&m_logo,       &m_globe,      &m_webButton, &m_title,
                                        &m_dateLine,   &m_todayLabel, &m_events,    &m_profileTop,
                                        &m_profileBody};
    for (DisplayElement* element : elements) element->Draw(&m_canvasDC);
    for (ClockFace& clock : m_clocks) clock.Draw(&m_canvasDC);
}

// Below the events band from the logo's right edge, and up its right side,
// with the selected pen.
void SaverWindow::DrawEventsFrame() {
    CRect events = layout::kEvents.For(m_sizeClass);
    CRect logo = layout::kLogo.For(m_sizeClass);
    m_canvasDC.MoveTo(logo.right - 1, events.bottom + 1);
    m_canvasDC.LineTo(events.right + 1, events.bottom + 1);
    m_canvasDC.LineTo(events.right + 1, events.top - 1);
}

// Redraws the label, the list and their frame, or erases all three when the
// day has no events, so the panel never keeps another day's entry.
void SaverWindow::ShowEventsPanel() {
    CRect events = layout::kEvents.For(m_sizeClass);
    CRect logo = layout::kLogo.For(m_sizeClass);
    // The frame's 2-pixel pen reaches one pixel beyond the line's ends.
    CRect panel(logo.right, events.top - 2, events.right + 2, events.bottom + 2);
    panel &= layout::kCanvas.For(m_sizeClass);
    CBrush black;
    if (black.CreateSolidBrush(kBlack)) m_canvasDC.FillRect(&panel, &black);
    if (m_events.IsVisible()) {
        SelectedPen red(m_canvasDC, 2, kRed);
        if (red.IsSelected()) DrawEventsFrame();
    }
    m_todayLabel.Draw(&m_canvasDC);
    m_events.Draw(&m_canvasDC);
    InvalidateDesignRect(&panel, FALSE);
    UpdateWindow();
}

BOOL SaverWindow::CreateSaver(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent) {
    static LPCSTR className = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
                                                  static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    BOOL created = CreateEx(exStyle, className, "", style, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, parent ? parent->GetSafeHwnd() : nullptr, nullptr);
    if (created &&
        m_cityCombo.Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS,
                           CRect(-10, -10, 10, 10), this, kCityListId)) {
        SetCityListFont();
        FillCityList();
    }
    return created;
}

// The list shows at the scale of the canvas it lies over.
void SaverWindow::SetCityListFont() {
    LOGFONT font;
    if (!::GetObject(GetStockObject(ANSI_VAR_FONT), sizeof font, &font)) return;
    font.lfHeight = -m_fit.ToScreenLength(std::abs(font.lfHeight));
    if (m_cityFont.CreateFontIndirect(&font)) m_cityCombo.SetFont(&m_cityFont);
}

void SaverWindow::InvalidateDesignRect(const RECT* designRect, BOOL erase) {
    if (!designRect) {
        InvalidateRect(nullptr, erase);
        return;
    }
    CRect screen = m_fit.ToScreen(*designRect);
    InvalidateRect(&screen, erase);
}

void SaverWindow::ScreenToDesign(POINT& point) const {
    ScreenToClient(&point);
    point = m_fit.ToDesign(point);
}

BOOL SaverWindow::CheckPassword() { return m_password.IsEmpty() || CheckPasswordPrompt(this, m_password, &m_fit); }

LRESULT SaverWindow::LaunchBrowser(WPARAM, LPARAM) {
    if (LaunchBrowserLoop(this, m_browserPath, m_browserSite)) DestroyWindow();
    return 0;
}

bool SaverWindow::SelectsPalette(CDC& dc) const {
    return (dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) && m_palette.GetSafeHandle();
}

void SaverWindow::OnPaint() {
    CPaintDC dc(this);
    if (!m_canvasDC.GetSafeHdc()) return;
    CRect paint(dc.m_ps.rcPaint);
    HPALETTE previous = nullptr;
    if (SelectsPalette(dc)) {
        previous = ::SelectPalette(dc.GetSafeHdc(), static_cast<HPALETTE>(m_palette.GetSafeHandle()), TRUE);
        ::RealizePalette(dc.GetSafeHdc());
    }
    // Around a canvas smaller than the screen the screen stays black. Only
    // the painted part is scaled: the context is clipped to it.
    CRect canvas(m_origin, m_fit.Size());
    CRect copied;
    if (copied.IntersectRect(paint, canvas) == FALSE || copied != paint)
        ::FillRect(dc.GetSafeHdc(), &paint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (!copied.IsRectEmpty()) {
        CSize design = layout::kCanvas.For(m_sizeClass).Size();
        dc.SetStretchBltMode(HALFTONE);
        dc.StretchBlt(canvas.left, canvas.top, canvas.Width(), canvas.Height(), &m_canvasDC, 0, 0, design.cx,
                      design.cy, SRCCOPY);
    }
    if (previous) ::SelectPalette(dc.GetSafeHdc(), previous, TRUE);
}

int SaverWindow::RealizeInForeground() {
    CClientDC dc(this);
    if (!SelectsPalette(dc)) return 0;
    HPALETTE previous = ::SelectPalette(dc.GetSafeHdc(), static_cast<HPALETTE>(m_palette.GetSafeHandle()), FALSE);
    UINT changed = ::RealizePalette(dc.GetSafeHdc());
    ::SelectPalette(dc.GetSafeHdc(), previous, FALSE);
    return changed == GDI_ERROR ? 0 : static_cast<int>(changed);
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
    if (changer == this) return;
    if (RealizeInForeground() > 0) InvalidateRect(nullptr, TRUE);
}

void SaverWindow::PostNcDestroy() {
    if (m_autoDelete) delete this;
}

const MessageMap* SaverWindow::GetThisMessageMap() {
    static const MessageMap map{CWnd::GetThisMessageMap(),
                                {
                                    msg::Create(&SaverWindow::OnCreate),
                                    msg::Destroy(&SaverWindow::OnDestroy),
                                    msg::Timer(&SaverWindow::OnTimer),
                                    msg::Paint(&SaverWindow::OnPaint),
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
