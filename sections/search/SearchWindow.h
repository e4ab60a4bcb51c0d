#pragma once

#include "search/SearchEngineTable.h"
#include "search/SearchStateIni.h"
#include "ui/SkinnedWindow.h"

class QTabWidget;

namespace orvane::core {
class MainWindow;
class ProgramState;
}  // namespace orvane::core

namespace orvane::ui {
class GbkLineEdit;
}

namespace orvane::web::search {

inline const QString SearchStateSaveFailedText =
    QStringLiteral("网搜设置保存失败！请检查 dll 文件夹中的 ws.dll 是否可写。搜索仍按你选择的引擎和分类进行。");

// The web-search window: six engines in a strip, each engine's categories in a row below, a
// keyword box and the search button. The window keeps the chosen category and searches there;
// every choice is also written to the search-state file. A new window starts from the first
// engine and its first category: it writes them to the file before reading the file back, so an
// earlier window's choice comes back only when that write fails.
class SearchWindow : public ui::SkinnedWindow {
    Q_OBJECT
public:
    explicit SearchWindow(core::MainWindow& owner);

    // The handler of the main menu's 网搜按钮: opens the window, or brings the open one to the front.
    static SearchWindow* MainMenuWebSearchButtonClick(core::MainWindow& window);

    void SearchWindowCreated();
    void SelectDefaultSearchEngine();
    void InstallSearchTooltips();
    void RestoreSearchSelection();

    // The six engine buttons and the 44 category buttons, each bound to its own button.
    void SearchEngineButtonClick(int engine);
    void SearchCategoryButtonClick(const SearchCategory& category);

    void SearchSearchButtonClick();
    void SearchKeywordEditKeyDown(int keyCode);
    void SearchClearButtonClick();
    void SearchCloseButtonClick();
    void SearchMinimiseButtonClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildTitleBar();
    void buildKeywordRow();
    void buildEngines();
    QWidget* unit(const QString& name) const;
    void showLook(const QString& normal, const QString& selected, bool isSelected) const;
    void selectInRow(const SearchCategory& chosen) const;
    void choose(const SearchCategory& category);

    core::MainWindow& owner_;
    core::ProgramState& state_;
    SearchStateIni stored_;
    ui::GbkLineEdit* keyword_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QWidget* indicator_ = nullptr;
    const SearchCategory* chosen_ = nullptr;
    bool saveFailureReported_ = false;
};

}  // namespace orvane::web::search
