// The password prompt at a terminal (a pseudo-terminal here): echo is off
// while it waits, a signal that ends the program then turns it back on first,
// and a signal the program ignores stays ignored.
#include "platform/session/TerminalPassword.h"

#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>

namespace {

// Reads the terminal until the prompt has come; false when it does not within 10 s.
bool waitForPrompt(int terminal) {
    std::string seen;
    while (seen.find("Password: ") == std::string::npos) {
        pollfd ready{terminal, POLLIN, 0};
        if (::poll(&ready, 1, 10000) <= 0) return false;
        char buffer[256];
        const ssize_t n = ::read(terminal, buffer, sizeof buffer);
        if (n <= 0) return false;
        seen.append(buffer, size_t(n));
    }
    return true;
}

bool echoes(int terminal) {
    termios modes{};
    return ::tcgetattr(terminal, &modes) == 0 && (modes.c_lflag & ECHO);
}

// A child process asking for the password at a terminal of its own, `ignored`
// ignored first; it exits 0 when the answer was "pw".
pid_t askInChild(int& terminal, int ignored = 0) {
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        if (ignored) ::signal(ignored, SIG_IGN);
        const std::optional<QString> password = bp::platform::askPasswordAtTerminal(QStringLiteral("Password: "));
        ::_exit(password == QStringLiteral("pw") ? 0 : 1);
    }
    return child;
}

} // namespace

TEST(TerminalPassword, SignalEndingTheProgramTurnsEchoBackOn) {
    for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        int terminal = -1;
        const pid_t child = askInChild(terminal);
        ASSERT_GT(child, 0);
        ASSERT_TRUE(waitForPrompt(terminal));
        EXPECT_FALSE(echoes(terminal));
        ::kill(child, signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
        EXPECT_TRUE(echoes(terminal));
        ::close(terminal);
    }
}

TEST(TerminalPassword, IgnoredSignalStaysIgnored) {
    int terminal = -1;
    const pid_t child = askInChild(terminal, SIGINT);
    ASSERT_GT(child, 0);
    ASSERT_TRUE(waitForPrompt(terminal));
    ::kill(child, SIGINT);
    ASSERT_EQ(::write(terminal, "pw\n", 3), 3);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(echoes(terminal));
    ::close(terminal);
}
