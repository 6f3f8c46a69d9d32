#pragma once

#include "platform/Wipe.h"

#include <QByteArray>
#include <QString>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <iterator>
#include <optional>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace bp::platform {

// Asks for a password at the controlling terminal, with the terminal's echo
// off, so that it never appears on the screen, in a shell's history, in the
// process list or in the environment. Reads /dev/tty rather than standard
// input: a password is typed by a person, never piped in. Nothing when there is
// no terminal or its input ends before a line does.
inline std::optional<QString> askPasswordAtTerminal(const QString& prompt) {
    const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (tty < 0) return std::nullopt;

    // Echo goes off before the prompt shows, so nothing typed in answer to it
    // is ever echoed or thrown away with the input pending at the switch.
    termios saved{};
    const bool isTerminal = ::tcgetattr(tty, &saved) == 0;
    // A signal that ends the program while echo is off (Ctrl+C, Ctrl+\, a
    // kill, the terminal hanging up) must not leave the terminal without it.
    // One the program ignores stays ignored.
    static constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
    constexpr std::size_t kSignalCount = std::size(kEndingSignals);
    static termios restoreOnSignal;
    static int restoreTty = -1;
    struct sigaction previous[kSignalCount] {};
    bool replaced[kSignalCount] = {};
    if (isTerminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ICANON | ECHONL;
        ::tcsetattr(tty, TCSAFLUSH, &quiet);
        restoreOnSignal = saved;
        restoreTty = tty;
        struct sigaction restore {};
        restore.sa_handler = [](int signal) {
            ::tcsetattr(restoreTty, TCSAFLUSH, &restoreOnSignal);
            ::signal(signal, SIG_DFL);
            ::raise(signal);
        };
        sigemptyset(&restore.sa_mask);
        for (const int signal : kEndingSignals)
            sigaddset(&restore.sa_mask, signal);
        for (std::size_t i = 0; i < kSignalCount; ++i) {
            if (::sigaction(kEndingSignals[i], nullptr, &previous[i]) != 0) continue;
            if (!(previous[i].sa_flags & SA_SIGINFO) && previous[i].sa_handler == SIG_IGN) continue;
            replaced[i] = ::sigaction(kEndingSignals[i], &restore, nullptr) == 0;
        }
    }
    const QByteArray promptBytes = prompt.toUtf8();
    (void)!::write(tty, promptBytes.constData(), size_t(promptBytes.size()));

    // Room for the longest password a store takes (128 characters of up to 4
    // bytes in UTF-8) and then some, so that the line never moves while it is
    // typed: a buffer let go on growing would keep a prefix of the password.
    QByteArray line;
    line.reserve(1024);
    bool complete = false;
    for (char c = 0;;) {
        const ssize_t n = ::read(tty, &c, 1);
        if (n <= 0) break;
        if (c == '\n') {
            complete = true;
            break;
        }
        if (line.size() == line.capacity()) {
            // Longer still: moved by hand, the old buffer wiped before it goes.
            QByteArray longer;
            longer.reserve(line.capacity() * 2);
            longer.append(line.constData(), line.size());
            wipe(line);
            line = std::move(longer);
        }
        line.append(c);
    }
    if (isTerminal) {
        ::tcsetattr(tty, TCSAFLUSH, &saved);
        for (std::size_t i = 0; i < kSignalCount; ++i)
            if (replaced[i]) ::sigaction(kEndingSignals[i], &previous[i], nullptr);
        restoreTty = -1;
    }
    ::close(tty);
    if (line.endsWith('\r')) line.chop(1);
    std::optional<QString> password;
    if (complete) password = QString::fromUtf8(line);
    wipe(line); // no copy of it left behind in this buffer
    return password;
}

} // namespace bp::platform
