#pragma once

#include "platform/ui/OperatorMessages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace bp::platform {

// Stands in for the real message boxes while it lives: records every box the
// program shows and "closes" it at once, after running `onShow` (which plays
// the operator while the box would be open). Restores the previous set on destruction.
class MessageRecorder : public OperatorMessages {
public:
    enum class Kind { Message, Error };
    struct Box {
        Kind kind;
        QString text;
    };

    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void showMessage(const QString& text) override { record({Kind::Message, text}); }
    void showError(const QString& text) override { record({Kind::Error, text}); }

    const QList<Box>& boxes() const { return boxes_; }
    QStringList messages() const { return texts(Kind::Message); }
    QStringList errors() const { return texts(Kind::Error); }
    void clear() { boxes_.clear(); }

    std::function<void(const Box&)> onShow;

private:
    void record(const Box& box);
    QStringList texts(Kind kind) const;

    QList<Box> boxes_;
    OperatorMessages* previous_;
};

} // namespace bp::platform
