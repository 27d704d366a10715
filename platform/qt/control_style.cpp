#include "platform/qt/control_style.h"

#include <QCoreApplication>
#include <QPointer>
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace platform::qt {
namespace {

constexpr int kCheckBoxSize = 13;
constexpr int kCheckBoxTextGap = 3;
// Between the frame line's break and the title's first and last letters.
constexpr int kTitleGap = 2;

// The frame line runs through the middle of the title's line of text; the
// title starts one average character in from the left edge.
QRect GroupBoxPart(const QStyleOptionGroupBox& group, QStyle::SubControl part) {
    const QFontMetrics& metrics = group.fontMetrics;
    const QRect frame = group.rect.adjusted(0, metrics.height() / 2, 0, 0);
    switch (part) {
    case QStyle::SC_GroupBoxFrame: return frame;
    case QStyle::SC_GroupBoxContents: return frame.adjusted(2, 2, -2, -2);
    case QStyle::SC_GroupBoxLabel:
        if (group.text.isEmpty()) return {};
        return {group.rect.left() + metrics.averageCharWidth(), group.rect.top(),
                metrics.horizontalAdvance(group.text) + 2 * kTitleGap, metrics.height()};
    default: return {};
    }
}

// An etched line: a shadow with a highlight beside it, broken where the title is.
void DrawGroupFrame(const QStyleOptionGroupBox& group, QPainter& painter) {
    const QRect outer = GroupBoxPart(group, QStyle::SC_GroupBoxFrame).adjusted(0, 0, -1, -1);
    const QColor face = group.palette.color(QPalette::Window);
    painter.save();
    painter.setClipRegion(QRegion(group.rect).subtracted(GroupBoxPart(group, QStyle::SC_GroupBoxLabel)));
    painter.setPen(face.lighter(150));
    painter.drawRect(outer.adjusted(1, 1, 0, 0));
    painter.setPen(face.darker(150));
    painter.drawRect(outer.adjusted(0, 0, -1, -1));
    painter.restore();
}

class Style final : public QProxyStyle {
public:
    Style() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight: return kCheckBoxSize;
        case PM_CheckBoxLabelSpacing: return kCheckBoxTextGap;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    // The list drops below (or above) its box instead of over it, with as
    // many rows as the widget allows, rather than as many as the screen holds.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control == CC_GroupBox && group) return GroupBoxPart(*group, part);
        return QProxyStyle::subControlRect(control, option, part, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !group) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        DrawGroupFrame(*group, *painter);
        // The palette's disabled colours grey the title of a disabled group.
        drawItemText(painter, GroupBoxPart(*group, SC_GroupBoxLabel), Qt::AlignCenter | Qt::TextShowMnemonic,
                     group->palette, group->state & State_Enabled, group->text, QPalette::WindowText);
    }
};

}  // namespace

// The application object owns it: it goes with the last widget.
QStyle* ControlStyle() {
    static QPointer<Style> style;
    if (!style) {
        style = new Style;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

}  // namespace platform::qt
