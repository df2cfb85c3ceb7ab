/*
 * Puts the login core, `Senha`, on the screen and keeps no login state of its own. What the user
 * types, picks, clicks or focuses is handed to the core inside `act`, or directly for the text of
 * the two edits. The core answers through its signals: `changed` leads to `refresh`,
 * `focusRequested` moves the focus, and `finished` ends the dialog. `run` therefore reads the
 * outcome from the core and not from the dialog. `installLogin` ties this to the main window by
 * giving it a runner that builds core and form for a single login.
 */
#include "app/ui/LoginForm.h"

#include "designer/FirebirdAsp.h"
#include "shell/UserAction.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelmora::app::ui {

using namespace Qt::StringLiterals;

namespace {

// The corners are quarter ellipses 10 pixels wide and high.
constexpr qreal CornerRadius = 5;

// The `:focus` rule does the highlighting, so no code has to recolour a panel when the focus
// moves.
const QString PanelStyle = u"QPushButton { background: white; color: navy; border: 1px solid navy; "
                           "padding: 6px 16px; font-weight: bold; }"
                           "QPushButton:focus { background: navy; color: white; }"_s;

// A push button inside a QDialog is auto-default unless told otherwise, and Enter in an edit could
// then click it. Turning that off leaves Enter to `eventFilter`. Strong focus lets both Tab and a
// mouse click focus the panel.
QPushButton *panel(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setStyleSheet(PanelStyle);
    return button;
}

} // namespace

// The widgets must exist before `connectCore` runs, because it connects to the pointers that
// `buildLayout` fills.
LoginForm::LoginForm(Senha &senha, shell::UserInterface &ui, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_senha(senha)
    , m_ui(ui)
{
    setObjectName(u"Senha"_s);
    setWindowTitle(u"Senha de Acesso ao Sistema"_s);
    // The selector names this dialog by its object name, so the border is drawn round the window
    // and not round child widgets.
    setStyleSheet(u"QDialog#Senha { background: white; border: 1px solid navy; }"_s);
    buildLayout();
    connectCore();
}

void LoginForm::buildLayout()
{
    auto *heading = new QLabel(u"MORVESK"_s, this);
    heading->setObjectName(u"Titulo"_s);
    QFont headingFont = heading->font();
    headingFont.setPointSize(headingFont.pointSize() * 2);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setStyleSheet(u"color: navy;"_s);
    auto *welcome = new QLabel(u"Seja bem-vindo"_s, this);

    m_codigo = new QLineEdit(this);
    m_codigo->setObjectName(u"w_Codigo"_s);
    m_codigo->setMaxLength(8);
    // Accepts nothing or up to eight digits: "12" passes, and the letter in "12a" is refused as it
    // is typed. The edit owns the validator.
    m_codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,8}"_s), m_codigo));

    m_nomes = new QComboBox(this);
    m_nomes->setObjectName(u"DBLookupComboBox1"_s);
    m_nomes->setMaxVisibleItems(10);
    m_nomes->setMinimumContentsLength(30);

    m_password = new QLineEdit(this);
    m_password->setObjectName(u"Password"_s);
    m_password->setEchoMode(QLineEdit::Password);
    auto *mostrar = new QToolButton(this);
    mostrar->setObjectName(u"MostrarSenha"_s);
    mostrar->setText(u"abc"_s);
    mostrar->setToolTip(u"Mostrar a Senha Digitada"_s);
    // Without focus the button stays out of the Tab order, and the caret remains in the password
    // edit while the button is held.
    mostrar->setFocusPolicy(Qt::NoFocus);
    // The password is readable only while the button is down; letting go hides it again.
    connect(mostrar, &QToolButton::pressed, this, [this] { m_password->setEchoMode(QLineEdit::Normal); });
    connect(mostrar, &QToolButton::released, this, [this] { m_password->setEchoMode(QLineEdit::Password); });

    auto *fields = new QGridLayout;
    const auto addRow = [&](int row, const QString &caption, QWidget *field) {
        auto *shown = new QLabel(caption, this);
        shown->setBuddy(field);
        fields->addWidget(shown, row, 0);
        fields->addWidget(field, row, 1);
    };
    addRow(0, u"Codigo"_s, m_codigo);
    addRow(1, u"Nome"_s, m_nomes);
    addRow(2, u"Digite a sua Senha"_s, m_password);
    fields->addWidget(mostrar, 2, 2);

    auto *nota = new QLabel(u"Nota: a comparação da senha faz distinção entre letras maíusculas e minusculas"_s, this);
    nota->setObjectName(u"Nota"_s);
    nota->setWordWrap(true);

    m_logar = panel(u"PanelLogar"_s, u"Logar"_s, this);
    m_limparSenha = panel(u"PanelLimparSenha"_s, u"Limpar Senha"_s, this);
    m_sair = panel(u"PanelSair"_s, u"Sair do Sistema"_s, this);
    auto *panels = new QHBoxLayout;
    for (QPushButton *button : {m_logar, m_limparSenha, m_sair})
        panels->addWidget(button);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addWidget(welcome, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addLayout(fields);
    layout->addWidget(nota);
    layout->addSpacing(8);
    layout->addLayout(panels);

    setTabOrder(m_codigo, m_nomes);
    setTabOrder(m_nomes, m_password);
    setTabOrder(m_password, m_logar);
    setTabOrder(m_logar, m_limparSenha);
    setTabOrder(m_limparSenha, m_sair);
    // The list type is spelled out because edits, combo box and buttons have different pointer
    // types, from which no common type would be deduced. A control left out of this list would
    // handle its keys without the core hearing of them.
    for (QWidget *control : std::initializer_list<QWidget *> {m_codigo, m_nomes, m_password, m_logar, m_limparSenha, m_sair})
        control->installEventFilter(this);
}

void LoginForm::connectCore()
{
    connect(&m_senha, &Senha::changed, this, &LoginForm::refresh);
    connect(&m_senha, &Senha::focusRequested, this, [this](LoginFocus focus) {
        widgetOf(focus)->setFocus(Qt::OtherFocusReason);
    });
    // Anything but `Ok` counts as rejected. `done` ends the modal loop started in `run` and does
    // not pass through `reject`, so the core is not called a second time.
    connect(&m_senha, &Senha::finished, this,
            [this](shell::ModalResult result) { done(result == shell::ModalResult::Ok ? Accepted : Rejected); });

    // `textEdited` reports typing only. The `setText` calls in `refresh` do not raise it, so a
    // value coming from the core is not sent back to it.
    connect(m_codigo, &QLineEdit::textEdited, this, [this](const QString &text) { m_senha.setCodigo(text); });
    connect(m_password, &QLineEdit::textEdited, this, [this](const QString &text) { m_senha.setPassword(text); });
    // `activated` fires for a choice by the user, not for `setCurrentIndex`. The core receives the
    // user id stored with the item, not its position in the list.
    connect(m_nomes, &QComboBox::activated, this,
            [this](int index) { act([this, index] { m_senha.escolherNome(m_nomes->itemData(index).toInt()); }); });
    connect(m_logar, &QPushButton::clicked, this, [this] { act([this] { m_senha.PanelLogarClick(); }); });
    connect(m_limparSenha, &QPushButton::clicked, this, [this] { act([this] { m_senha.PanelLimparSenhaClick(); }); });
    connect(m_sair, &QPushButton::clicked, this, [this] { act([this] { m_senha.PanelSairClick(); }); });
    // Listening to the application catches focus changes by mouse, Tab and code alike. When the
    // focus goes to another widget or leaves the program, `focusOf` gives no value and the core
    // keeps the control it last knew.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (const std::optional<LoginFocus> focus = focusOf(now))
            act([this, focus] { m_senha.moveFocus(*focus); });
    });
}

// `FormShow` may already settle the login. The modal loop is then skipped, since the core's
// `finished` would have come before there was a loop to end.
shell::ModalResult LoginForm::run()
{
    act([this] { m_senha.FormShow(); });
    refresh();
    if (m_senha.modalResult() == shell::ModalResult::None)
        exec();
    return m_senha.modalResult();
}

// QDialog calls this for its own ways of closing. The base version is not called, so the window
// stays open until the core emits `finished`.
void LoginForm::reject()
{
    act([this] { m_senha.PanelSairClick(); });
}

// Copies the core's state into the controls. The texts are compared first because `setText` moves
// the caret to the end, which would disturb typing in the middle of a code.
void LoginForm::refresh()
{
    const QSignalBlocker blockCodigo(m_codigo);
    const QSignalBlocker blockNomes(m_nomes);
    const QSignalBlocker blockPassword(m_password);
    if (m_codigo->text() != m_senha.codigo())
        m_codigo->setText(m_senha.codigo());
    if (m_password->text() != m_senha.password())
        m_password->setText(m_senha.password());
    m_nomes->clear();
    for (const Senha::ListedUser &user : m_senha.nomes())
        m_nomes->addItem(user.nome, user.id);
    const std::optional<int> shown = m_senha.usuarioMostrado();
    // The shown user is found by id: with ids 4 and 9 in the list and 9 shown, the index is 1. No
    // shown user, or an id not in the list, gives -1 and an empty box.
    m_nomes->setCurrentIndex(shown ? m_nomes->findData(*shown) : -1);
}

// Returning true ends the key here, false lets the control have it. Enter and Escape end here so
// that neither the control nor QDialog acts on them as well.
bool LoginForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        act([this] { m_senha.keyPressed(LoginKey::Enter); });
        return true;
    case Qt::Key_Escape:
        act([this] { m_senha.keyPressed(LoginKey::Escape); });
        return true;
    case Qt::Key_Tab:
    // Qt moves the focus itself; the core learns the result from the `focusChanged` connection.
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    // A panel takes no keys of its own (Qt's buttons would click on the space bar); an edit still
    // gets the character after the form has seen it.
    const bool onPanel = watched == m_logar || watched == m_limparSenha || watched == m_sair;
    // Keys that produce no text, such as the arrows or Shift alone, are not reported to the core.
    if (!key->text().isEmpty())
        act([this] { m_senha.keyPressed(LoginKey::Other); });
    return onPanel;
}

// Centres on the part of the screen not taken by task bars. With 1920 by 1040 available and a form
// of 400 by 300, the centres are (959, 519) and (199, 149), so the form moves to (760, 370). The
// focus is set here to override the dialog's own choice of first control.
void LoginForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *shownOn = screen())
        move(shownOn->availableGeometry().center() - rect().center());
    widgetOf(m_senha.focus())->setFocus(Qt::OtherFocusReason);
}

// A mask keeps its shape when the window changes size, so it is cut anew for each size; an old one
// would clip a window that has grown.
void LoginForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), CornerRadius, CornerRadius);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void LoginForm::act(const std::function<void()> &action)
{
    shell::runUserAction(m_ui, action);
}

// The one mapping from core focus to control, which `focusOf` searches in reverse. A new
// `LoginFocus` value needs a case here and a place in the list there.
QWidget *LoginForm::widgetOf(LoginFocus focus) const
{
    switch (focus) {
    case LoginFocus::Codigo: return m_codigo;
    case LoginFocus::Nome: return m_nomes;
    case LoginFocus::Password: return m_password;
    case LoginFocus::PanelLogar: return m_logar;
    case LoginFocus::PanelLimparSenha: return m_limparSenha;
    case LoginFocus::PanelSair: return m_sair;
    }
    return m_codigo;
}

std::optional<LoginFocus> LoginForm::focusOf(const QWidget *widget) const
{
    for (const LoginFocus focus : {LoginFocus::Codigo, LoginFocus::Nome, LoginFocus::Password, LoginFocus::PanelLogar,
                                   LoginFocus::PanelLimparSenha, LoginFocus::PanelSair}) {
        // The null test comes first because `focusChanged` passes null when no widget has the
        // focus.
        if (widget && widget == widgetOf(focus))
            return focus;
    }
    return std::nullopt;
}

// The call is queued because `quit` has no effect while no event loop is running; queued, it waits
// for the loop to pick it up.
void terminateProgram()
{
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

// The runner keeps references to both windows, so they must live as long as it can be called.
void installLogin(designer::FirebirdAsp &window, QWidget &mainWindow, std::function<void()> terminate)
{
    window.setLoginRunner([&window, &mainWindow, terminate = std::move(terminate)] {
        // The core is declared before the form that refers to it, and so is destroyed after it.
        Senha senha(window.dados(), window.ui(), terminate);
        LoginForm form(senha, window.ui(), &mainWindow);
        window.setWindowState(designer::FirebirdAsp::WindowState::Maximized);
        const QString focus = concluirLogin(window, form.run(), terminate);
        // `concluirLogin` returns the object name of the control to focus; if no child widget is
        // found, the focus stays where it is.
        if (auto *target = mainWindow.findChild<QWidget *>(focus))
            target->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace pelmora::app::ui
