// A second program writing the account file of a program folder, for the tests that run writers in
// other processes. Exit code 0 when every write reached the file.
//   account_file_writer defaults <program folder>                 the first start's default accounts
//   account_file_writer users <program folder> <prefix> <count>   users <prefix>1 to <prefix><count>,
//                                                                 one write each
//   account_file_writer add-user <program folder> <name> <password> <category>
//       reads the users as a start does and opens the add window, prints "ready", waits for a line
//       on its input, then adds the user through the window. Exit code 0 when the window added the
//       user without a word, 3 when it refused the name as taken, 1 for any other message.

#include "account/AccountFile.h"
#include "login/LoginWindow.h"
#include "paths/Paths.h"
#include "program/ProgramState.h"
#include "testing/FakeServices.h"
#include "text/Gbk.h"
#include "users/AddUserWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QThread>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

using namespace orvane;

int main(int argc, char** argv) {
    const bool window = argc > 1 && std::string_view(argv[1]) == "add-user";
    const std::unique_ptr<QCoreApplication> app =
        window ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2) return 2;
    const QString folder = args[1];

    testing::FakeServices fakes;
    core::ProgramState state(paths::Folders{folder, folder, folder}, fakes.make());
    state.InitGlobals();
    core::Globals& g = state.globals();
    g.AccountFilePath = paths::join(folder, QStringLiteral("\\data\\sysdl.dat"));
    core::AccountFile accounts(state);

    if (args[0] == QLatin1String("defaults")) {
        core::setDefaultAccountLists(g, state.deployment());
        return accounts.WriteDefaultAccounts(g.UserNames, g.UserDigests, g.UserCategories, g.CategoryNames,
                                             g.CategoryFlags)
                   ? 0
                   : 1;
    }
    if (args[0] == QLatin1String("users") && args.size() == 4) {
        for (int i = 1; i <= args[3].toInt(); ++i) {
            const QString name = args[2] + QString::number(i);
            if (!accounts.StoreNewUser(name, text::md5Hex(name), QStringLiteral("用户"))) return 1;
            // A program writes now and then, not in a tight loop: the file lock does not queue its
            // waiters, and a writer that took it again at once could keep a loaded machine's other
            // writer out past its wait.
            QThread::msleep(1);
        }
        return 0;
    }
    if (window && args.size() == 5) {
        accounts.LoadUserNames();
        accounts.LoadCategoryNames();
        core::AddUserWindow add(state);
        add.AddUserWindowCreated();
        std::cout << "ready" << std::endl;
        std::string go;
        std::getline(std::cin, go);
        add.findChild<QLineEdit*>(QStringLiteral("用户编辑框"))->setText(args[2]);
        add.findChild<QLineEdit*>(QStringLiteral("口令编辑框"))->setText(args[3]);
        add.findChild<QLineEdit*>(QStringLiteral("复核口令编辑框"))->setText(args[3]);
        auto* categories = add.findChild<QComboBox*>(QStringLiteral("分类组合框"));
        categories->setCurrentIndex(categories->findText(args[4]));
        add.findChild<QAbstractButton*>(QStringLiteral("确定按钮"))->click();
        const QList<testing::ShownMessage>& shown = fakes.messageBoxes->shown;
        if (shown.isEmpty()) return 1;
        if (shown.first().text == core::UserAddedText(args[2])) return 0;
        return shown.first().text == QStringLiteral("用户名“") + args[2] + QStringLiteral("”已经存在，请勿重复添加！")
                   ? 3
                   : 1;
    }
    return 2;
}
