/*
 * Checks that Qt's own Chinese translations load and, once installed on the application, turn
 * texts that Qt itself supplies into Chinese: a dialog button box's Cancel button and a
 * file-dialog string.
 */
#include "entry/ProgramEntry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>

namespace orvane::testing {
namespace {

TEST(QtTranslations, QtsOwnButtonsSpeakChinese) {
    QTranslator translator;
    ASSERT_TRUE(core::loadQtChineseTranslations(translator)) << "qt6-translations-l10n is not installed";
    ASSERT_TRUE(QApplication::installTranslator(&translator));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The accelerator ampersand is stripped so the comparison does not depend on where the
    // translation puts its mnemonic.
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("取消"));
    EXPECT_EQ(QApplication::translate("QFileDialog", "Find Directory"), QStringLiteral("查找目录"));
    QApplication::removeTranslator(&translator);
}

}  // namespace
}  // namespace orvane::testing
