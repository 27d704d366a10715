/*
 * Pins down what an image element paints and which bounds it reports: background, one-pixel frame,
 * picture, and the cases that paint nothing. The pixel tests set up the fixture's element, draw it
 * into a 40 by 40 canvas and then check the colour of an area, the extent of what changed, or
 * both. The parameterised suite at the end draws nothing: it moves an element through a function
 * pointer and compares the resulting rectangle.
 */
#include <gtest/gtest.h>

#include "support/element_canvas.h"
#include "elements/image_elements.h"
#include "test_pictures.h"
#include "support/case_names.h"

namespace {

// The canvas, background, frame and picture colours all differ, so the colour found in an area
// tells which drawing step painted it last.
const COLORREF kCanvasColour = RGB(0, 0, 0);
const COLORREF kBackground = RGB(0, 0, 255);
const COLORREF kFrame = RGB(96, 96, 96);
const COLORREF kPicture = RGB(0, 200, 0);
const RECT kArea{10, 10, 20, 20};
// kArea grown by one pixel on each side, because the frame lies outside the element's rectangle:
// 10 - 1 = 9 and 20 + 1 = 21.
const RECT kFramedArea{9, 9, 21, 21};

class DisplayElementTest : public ::testing::Test {
protected:
    DisplayElementTest() {
        m_element.SetRect(kArea);
        m_element.SetBackgroundColor(kBackground);
        m_element.SetFrameColor(kFrame);
    }

    // Everything drawn lies in `rect`.
    void ExpectNothingOutside(const RECT& rect) { EXPECT_EQ(Edges(Canvas().ChangedBounds()), Edges(rect)); }

    // An untouched canvas is expected to report the rectangle 0, 0, 0, 0 as its changed bounds.
    void ExpectNothingDrawn() { EXPECT_EQ(Edges(Canvas().ChangedBounds()), Edges(RECT{})); }

    // The one-pixel outline of `rect` has the colour.
    void ExpectOutline(const RECT& rect, COLORREF colour) {
        // Right and bottom are exclusive, so the last row of kFramedArea is the strip from 20 to
        // 21. The four strips overlap in the corners, which are thus checked twice.
        EXPECT_TRUE(Canvas().IsFilled({rect.left, rect.top, rect.right, rect.top + 1}, colour));
        EXPECT_TRUE(Canvas().IsFilled({rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour));
        EXPECT_TRUE(Canvas().IsFilled({rect.left, rect.top, rect.left + 1, rect.bottom}, colour));
        EXPECT_TRUE(Canvas().IsFilled({rect.right - 1, rect.top, rect.right, rect.bottom}, colour));
    }

    ElementCanvas& Canvas() { return m_canvas; }

    ElementCanvas m_canvas{40, 40, kCanvasColour};
    ImageElement m_element;
};

TEST_F(DisplayElementTest, ConstructedElementFillsItsRectangleInBlack) {
    // Needs a white canvas, since a black fill could not be told from the fixture's black one.
    ElementCanvas white(40, 40, RGB(255, 255, 255));
    ImageElement fresh;
    fresh.SetRect(kArea);
    fresh.Draw(white.dc());
    EXPECT_TRUE(white.IsFilled(kArea, RGB(0, 0, 0)));
    EXPECT_EQ(Edges(white.ChangedBounds()), Edges(kArea));
    EXPECT_EQ(Edges(fresh.GetBounds()), Edges(kArea));
}

TEST_F(DisplayElementTest, EmptyFramedElementFillsAndOutlinesInBackgroundColour) {
    m_element.SetFramed(TRUE);
    m_element.Draw(Canvas().dc());
    // kFrame was set but must not show: without a picture the whole 12 by 12 area, outline
    // included, has the background colour.
    EXPECT_TRUE(Canvas().IsFilled(kFramedArea, kBackground));
    ExpectNothingOutside(kFramedArea);
    EXPECT_EQ(Edges(m_element.GetBounds()), Edges(kFramedArea));
}

TEST_F(DisplayElementTest, UnframedElementFillsOnlyItsRectangle) {
    m_element.Draw(Canvas().dc());
    EXPECT_TRUE(Canvas().IsFilled(kArea, kBackground));
    ExpectNothingOutside(kArea);
    EXPECT_EQ(Edges(m_element.GetBounds()), Edges(kArea));
}

TEST_F(DisplayElementTest, FramedPictureIsOutlinedInFrameColour) {
    m_element.SetFramed(TRUE);
    m_element.SetImage(SolidPicture(10, 10, kPicture));
    m_element.Draw(Canvas().dc());
    // The 10 by 10 picture covers kArea exactly, which leaves only the ring around it for the
    // frame.
    EXPECT_TRUE(Canvas().IsFilled(kArea, kPicture));
    ExpectOutline(kFramedArea, kFrame);
    ExpectNothingOutside(kFramedArea);
    EXPECT_EQ(Edges(m_element.GetBounds()), Edges(kFramedArea));
}

TEST_F(DisplayElementTest, InvisibleElementDrawsNothingButKeepsItsBounds) {
    m_element.SetFramed(TRUE);
    m_element.SetVisible(FALSE);
    m_element.Draw(Canvas().dc());
    // Called directly as well, because visibility has to hold for each drawing method and not just
    // for Draw.
    m_element.DrawBackground(Canvas().dc());
    m_element.DrawFrame(Canvas().dc(), kFrame);
    ExpectNothingDrawn();
    EXPECT_EQ(Edges(m_element.GetBounds()), Edges(kFramedArea));
}

TEST_F(DisplayElementTest, TransparentElementDrawsNoBaseNotEvenItsFrame) {
    m_element.SetFramed(TRUE);
    m_element.SetBackgroundMode(TRANSPARENT);
    for (bool withPicture : {false, true}) {
        // The canvas is not cleared between the passes, so the second pass can only succeed if the
        // first left it untouched. A transparent element holds back its picture too.
        if (withPicture) m_element.SetImage(SolidPicture(10, 10, kPicture));
        m_element.Draw(Canvas().dc());
        m_element.DrawBackground(Canvas().dc());
        SCOPED_TRACE(withPicture ? "with a picture" : "without a picture");
        ExpectNothingDrawn();
    }
}

TEST_F(DisplayElementTest, SwitchedBackToOpaqueTheElementErasesAgain) {
    m_element.SetBackgroundMode(TRANSPARENT);
    m_element.Draw(Canvas().dc());
    m_element.SetBackgroundMode(OPAQUE);
    m_element.Draw(Canvas().dc());
    EXPECT_TRUE(Canvas().IsFilled(kArea, kBackground));
}

TEST_F(DisplayElementTest, PictureLargerThanItsRectangleIsDrawnWhole) {
    m_element.SetImage(SolidPicture(25, 15, kPicture));
    m_element.Draw(Canvas().dc());
    // The rectangle only places the picture's top left corner and neither clips nor scales it: 10
    // + 25 = 35 and 10 + 15 = 25.
    const RECT picture{10, 10, 35, 25};
    EXPECT_TRUE(Canvas().IsFilled(picture, kPicture));
    ExpectNothingOutside(picture);
}

TEST_F(DisplayElementTest, EmptyPictureShowsTheBackground) {
    m_element.SetImage(SolidPicture(10, 10, kPicture));
    // Setting a default-constructed image takes the picture away again.
    m_element.SetImage(DibImage());
    m_element.Draw(Canvas().dc());
    EXPECT_TRUE(Canvas().IsFilled(kArea, kBackground));
}

// There is no expectation here: the test passes when the calls return, both without and with a
// picture.
TEST_F(DisplayElementTest, NoDeviceContextDrawsNothing) {
    m_element.SetFramed(TRUE);
    m_element.Draw(nullptr);
    m_element.DrawBackground(nullptr);
    m_element.DrawFrame(nullptr, kFrame);
    m_element.SetImage(SolidPicture(10, 10, kPicture));
    m_element.Draw(nullptr);
}

TEST_F(DisplayElementTest, SharedPictureSurvivesTheOtherHoldersReload) {
    ImageElement other;
    other.SetRect({20, 20, 30, 30});
    m_element.SetImage(SolidPicture(10, 10, kPicture));
    // Has to happen before the first element gets its new picture. The later drawing then shows
    // that replacing the picture in one element leaves the other's as it was.
    other.SetImage(m_element.GetImage());
    m_element.SetImage(SolidPicture(10, 10, kFrame));

    m_element.Draw(Canvas().dc());
    other.Draw(Canvas().dc());
    EXPECT_TRUE(Canvas().IsFilled(kArea, kFrame));
    EXPECT_TRUE(Canvas().IsFilled({20, 20, 30, 30}, kPicture));
}

struct MoveCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table below must not capture anything.
    void (*move)(DisplayElement&);
    RECT expected;

    friend void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }
};

class DisplayElementGeometry : public ::testing::TestWithParam<MoveCase> {};

TEST_P(DisplayElementGeometry, MovesAndResizes) {
    ImageElement element;
    element.SetRect(kArea);
    GetParam().move(element);
    const RECT r = GetParam().expected;
    EXPECT_EQ(Edges(element.GetBounds()), Edges(r));
    EXPECT_EQ(element.GetLeft(), r.left);
    EXPECT_EQ(element.GetTop(), r.top);
    EXPECT_EQ(element.GetWidth(), r.right - r.left);
    EXPECT_EQ(element.GetHeight(), r.bottom - r.top);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, DisplayElementGeometry,
    ::testing::Values(MoveCase{"SetLeftKeepsWidth", [](DisplayElement& e) { e.SetLeft(50); }, {50, 10, 60, 20}},
                      MoveCase{"SetLeftNegative", [](DisplayElement& e) { e.SetLeft(-4); }, {-4, 10, 6, 20}},
                      MoveCase{"SetTopKeepsHeight", [](DisplayElement& e) { e.SetTop(3); }, {10, 3, 20, 13}},
                      MoveCase{"SetWidthKeepsLeft", [](DisplayElement& e) { e.SetWidth(48); }, {10, 10, 58, 20}},
                      MoveCase{"SetHeightKeepsTop", [](DisplayElement& e) { e.SetHeight(24); }, {10, 10, 20, 34}},
                      MoveCase{"SizeThenMove",
                               [](DisplayElement& e) {
                                   // Sizing comes first, so the later moves must carry the new
                                   // size along: 100 + 30 = 130 and 40 + 24 = 64.
                                   e.SetWidth(30);
                                   e.SetHeight(24);
                                   e.SetLeft(100);
                                   e.SetTop(40);
                               },
                               {100, 40, 130, 64}}),
    testing_support::ByCaseName());

}  // namespace
