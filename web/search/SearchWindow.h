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

// The web-search window: six engines in a strip, each engine's categories in a row below, a
// keyword box and the search button. The chosen engine and category live only in the search-state
// file: every click writes them, the search reads the category back.
class SearchWindow : public ui::SkinnedWindow {
    Q_OBJECT
public:
    SearchWindow(core::ProgramState& state, QWidget* owner);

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

private:
    void buildTitleBar();
    void buildKeywordRow();
    void buildEngines();
    QWidget* unit(const QString& name) const;
    void showLook(const QString& normal, const QString& selected, bool isSelected) const;
    void selectInRow(const SearchCategory& chosen) const;

    core::ProgramState& state_;
    SearchStateIni stored_;
    ui::GbkLineEdit* keyword_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QWidget* indicator_ = nullptr;
};

}  // namespace orvane::web::search
