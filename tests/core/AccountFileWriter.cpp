// A second program writing the account file of a program folder, for the tests that run writers in
// other processes. Exit code 0 when every write reached the file.
//   account_file_writer defaults <program folder>                 the first start's default accounts
//   account_file_writer users <program folder> <prefix> <count>   users <prefix>1 to <prefix><count>,
//                                                                 one write each

#include "account/AccountFile.h"
#include "app/ProgramState.h"
#include "login/LoginWindow.h"
#include "paths/Paths.h"
#include "testing/FakeServices.h"
#include "text/Gbk.h"

#include <QCoreApplication>

using namespace orvane;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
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
        core::SetDefaultAccountLists(g, state.deployment());
        return accounts.WriteDefaultAccounts(g.UserNames, g.UserDigests, g.UserCategories, g.CategoryNames,
                                             g.CategoryFlags)
                   ? 0
                   : 1;
    }
    if (args[0] == QLatin1String("users") && args.size() == 4) {
        for (int i = 1; i <= args[3].toInt(); ++i) {
            const QString name = args[2] + QString::number(i);
            if (!accounts.StoreNewUser(name, text::md5Hex(name), QStringLiteral("用户"))) return 1;
        }
        return 0;
    }
    return 2;
}
