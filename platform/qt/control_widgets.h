// The Qt side of the system's controls: each child control is a real Qt
// widget (QPushButton, QCheckBox, QGroupBox, QLabel, QLineEdit, QComboBox)
// inside the widget of its top-level window's host, at the control's
// rectangle, so that tests reach the very widgets a user would.
#pragma once

#include <memory>

#include "platform/user/backend.h"

class QWidget;

namespace platform::qt {

std::unique_ptr<user::ButtonWidget> CreateButtonWidget(QWidget* parent, const user::ControlSpec& spec);
std::unique_ptr<user::ControlWidget> CreateEditWidget(QWidget* parent, const user::ControlSpec& spec);
// An SS_ICON static shows the icon it is given.
std::unique_ptr<user::ControlWidget> CreateStaticWidget(QWidget* parent, const user::ControlSpec& spec);
std::unique_ptr<user::ComboWidget> CreateComboWidget(QWidget* parent, const user::ControlSpec& spec);

}  // namespace platform::qt
