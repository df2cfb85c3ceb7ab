/*
 * Builds the user form over a seeded repository and reads its widgets by object name, checking the
 * displayed user, the blank password field and the row shading of the project grid. Shading is
 * read by asking the grid's delegate class for its style option, so nothing has to be painted.
 */
#include "app/users_fixture.h"

#include "app/UserAdministration.h"
#include "app/ui/UsersForm.h"
#include "platform/PasswordHash.h"

#include <QLineEdit>
#include <QTableView>

using namespace pelmora;
using namespace pelmora::app;
using namespace pelmora::app::ui;

class UsersFormTest : public RepositoryTest
{
};

namespace {

// The using-declaration makes initStyleOption callable from the helper below.
struct DelegateProbe : OddRecordDelegate
{
    using OddRecordDelegate::initStyleOption;
};

// The option starts with no brush, so a NoBrush style in the result means the delegate left the
// row unshaded.
QBrush background(const QModelIndex &index, bool selected)
{
    DelegateProbe probe;
    QStyleOptionViewItem option;
    if (selected)
        option.state |= QStyle::State_Selected;
    probe.initStyleOption(&option, index);
    return option.backgroundBrush;
}

} // namespace

TEST_F(UsersFormTest, ShowsTheUserButNeverHisPassword)
{
    // Rows go in with key 0 while the grants name projects 1 and 2 and user 1, so the test relies
    // on keys being assigned from 1 in insertion order.
    seed(QStringLiteral("INSERT INTO PROJETO (PROJETO, NOME, TIPO) VALUES (0, 'Loja', 'PHP');\n"
                        "INSERT INTO PROJETO (PROJETO, NOME, TIPO) VALUES (0, 'Banco', 'PHP');\n"
                        "INSERT INTO PROJETO_USUARIO (ID, PROJETO, USUARIO) VALUES (0, 1, 1);\n"
                        "INSERT INTO PROJETO_USUARIO (ID, PROJETO, USUARIO) VALUES (0, 2, 1);\n"));
    addUser(QStringLiteral("Ana"), platform::hashPassword(QStringLiteral("segredo")));
    CadUsuarios cadastro(*dados, ui);
    UsersForm form(cadastro, ui);

    EXPECT_EQ(form.windowTitle(), QStringLiteral("cad_usuarios"));
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("NOME"))->text(), QStringLiteral("Ana"));
    auto *senha = form.findChild<QLineEdit *>(QStringLiteral("SENHA"));
    EXPECT_TRUE(senha->text().isEmpty());
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);

    const QAbstractItemModel *grants = form.findChild<QTableView *>(QStringLiteral("GradeProjetos"))->model();
    ASSERT_EQ(grants->rowCount(), 2);
    EXPECT_EQ(background(grants->index(0, 0), false), QBrush(QColor(0xC4, 0xE1, 0xFF))) << "the first record is odd";
    EXPECT_EQ(background(grants->index(1, 0), false).style(), Qt::NoBrush);
    EXPECT_EQ(background(grants->index(0, 0), true).style(), Qt::NoBrush) << "a selected row keeps the highlight";
}
