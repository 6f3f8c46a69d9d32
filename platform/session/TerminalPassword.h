#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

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
    // Ctrl+C while echo is off must not leave the terminal without it.
    static termios restoreOnSignal;
    static int restoreTty = -1;
    struct sigaction previous {};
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
        ::sigaction(SIGINT, &restore, &previous);
    }
    const QByteArray promptBytes = prompt.toUtf8();
    (void)!::write(tty, promptBytes.constData(), size_t(promptBytes.size()));

    QByteArray line;
    bool complete = false;
    for (char c = 0;;) {
        const ssize_t n = ::read(tty, &c, 1);
        if (n <= 0) break;
        if (c == '\n') {
            complete = true;
            break;
        }
        line.append(c);
    }
    if (isTerminal) {
        ::tcsetattr(tty, TCSAFLUSH, &saved);
        ::sigaction(SIGINT, &previous, nullptr);
        restoreTty = -1;
    }
    ::close(tty);
    if (line.endsWith('\r')) line.chop(1);
    std::optional<QString> password;
    if (complete) password = QString::fromUtf8(line);
    line.fill('\0'); // no copy of it left behind in this buffer
    return password;
}

} // namespace bp::platform
