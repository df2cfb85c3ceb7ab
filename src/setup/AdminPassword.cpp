#include "setup/AdminPassword.h"

#include <sodium.h>
#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <stdexcept>
#include <string>

namespace pelmora::setup {

namespace {

// Turns the terminal's echo off for as long as it lives; does nothing when the input is no terminal.
class EchoOff
{
public:
    EchoOff()
    {
        if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &m_saved) != 0)
            return;
        termios silent = m_saved;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        m_active = tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent) == 0;
    }
    ~EchoOff()
    {
        if (!m_active)
            return;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
        // The Enter the user typed was not echoed either.
        std::cerr << std::endl;
    }
    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;

private:
    termios m_saved{};
    bool m_active = false;
};

// The line's bytes are wiped once the password has been taken from them.
QString readSecretLine(const char *prompt)
{
    std::cerr << prompt << std::flush;
    std::string line;
    {
        const EchoOff echoOff;
        if (!std::getline(std::cin, line))
            line.clear();
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    QString text = QString::fromStdString(line);
    sodium_memzero(line.data(), line.size());
    return text;
}

} // namespace

QString adminPassword()
{
    const QString fromEnvironment = qEnvironmentVariable("PELMORA_ADMIN_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;

    const QString first = readSecretLine("Senha do administrador: ");
    if (first.isEmpty())
        throw std::runtime_error("A senha do administrador não pode ser vazia.");
    const QString second = readSecretLine("Repita a senha: ");
    if (first != second)
        throw std::runtime_error("As senhas não conferem.");
    return first;
}

} // namespace pelmora::setup
