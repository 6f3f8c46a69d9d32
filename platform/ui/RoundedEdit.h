#pragma once

#include <QLineEdit>

namespace bp::platform {

// A one-line edit box with rounded corners and a soft border.
class RoundedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit RoundedEdit(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace bp::platform
