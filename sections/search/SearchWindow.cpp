/*
 * Builds the web-search window from the engine table and keeps it in step with the table. Each
 * engine and each category gets a pair of stacked buttons, a plain one and a selected one, and
 * later code finds them again by object name. A click on an engine or a category swaps which
 * button of each pair shows, moves the indicator, sets chosen_ and writes the choice through
 * stored_. On creation the window selects engine 0 and then restores from the file. The search
 * button builds the address from chosen_ and the keyword.
 */
#include "search/SearchWindow.h"

#include "mainwindow/MainWindow.h"
#include "panelparts/OwnedWindows.h"
#include "panelparts/SiteLines.h"
#include "program/ProgramState.h"
#include "program/SettingsFiles.h"
#include "program/WriteFailure.h"
#include "ui/GbkLineEdit.h"
#include "ui/GraphicButton.h"

#include <QKeyEvent>
#include <QTabWidget>

namespace orvane::web::search {

namespace {

// The category buttons end at 147 in window terms (tabs at 80, row at 47, button at 1, height 19),
// so the indicator sits five pixels below them.
constexpr int IndicatorTop = 152;

// Copies the widget's font and sizes it in pixels rather than points, so the text fits the fixed
// pixel layout whatever the screen's DPI.
QFont pixelFont(const QWidget* widget, int pixels, bool bold = false) {
    QFont font = widget->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace

// stored_ is built from state_.folders(), so state_ must be set up first; declaring state_ before
// stored_ in the class gives that order.
SearchWindow::SearchWindow(core::MainWindow& owner)
    : ui::SkinnedWindow(&owner), owner_(owner), state_(owner.state()), stored_(state_.folders()) {
    setObjectName(QStringLiteral("SearchWindow"));
    setWindowTitle(QStringLiteral("网搜"));
    setAttribute(Qt::WA_DeleteOnClose);
    setBackgroundPicture(QStringLiteral(":/pictures/search/window.svg"), QSize(398, 168));
    buildTitleBar();
    buildKeywordRow();
    buildEngines();
}

// Searches only direct children of the main window, which is where the constructor parents every
// search window.
SearchWindow* SearchWindow::MainMenuWebSearchButtonClick(core::MainWindow& window) {
    for (SearchWindow* open : window.findChildren<SearchWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!open->isVisible()) continue;  // closed, waiting to be deleted
        open->showNormal();
        open->raise();
        open->activateWindow();
        return open;
    }
    // The new window gets its default engine, tooltips and restored choice before it is placed and
    // shown, so no category is ever unselected on screen.
    auto* search = new SearchWindow(window);
    search->SearchWindowCreated();
    panelparts::placeOverOwner(*search, window);
    search->show();
    search->activateWindow();
    search->keyword_->setFocus();
    return search;
}

// Finds a widget by object name anywhere below the window. Every name passed in must exist,
// because callers dereference the result at once.
QWidget* SearchWindow::unit(const QString& name) const { return findChild<QWidget*>(name); }

void SearchWindow::buildTitleBar() {
    auto* title =
        ui::addTransparentLabel(this, QStringLiteral("基本设置透明标签"), QStringLiteral("网搜"), {8, 4, 32, 20});
    title->setTextColor(Qt::white);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setFont(pixelFont(title, 13, true));
    auto* minimise = ui::addGraphicButton(this, QStringLiteral("最小化按钮"), QStringLiteral(":/pictures/minimize.svg"),
                                          {344, 4, 19, 17});
    connect(minimise, &QAbstractButton::clicked, this, [this] { SearchMinimiseButtonClick(); });
    auto* close = ui::addGraphicButton(this, QStringLiteral("关闭按钮"), QStringLiteral(":/pictures/close.svg"),
                                       {368, 4, 19, 17});
    connect(close, &QAbstractButton::clicked, this, [this] { SearchCloseButtonClick(); });
}

void SearchWindow::buildKeywordRow() {
    auto* caption =
        ui::addTransparentLabel(this, QStringLiteral("透明标签7"), QStringLiteral("关键词或字："), {24, 48, 72, 20});
    caption->setFont(pixelFont(caption, 12));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    keyword_ = new ui::GbkLineEdit(this);
    keyword_->setObjectName(QStringLiteral("编辑框1"));
    keyword_->setGeometry(96, 48, 248, 20);
    keyword_->setFont(pixelFont(keyword_, 12));
    keyword_->setTextMargins(2, 0, 18, 0);  // the clear button sits over the right end
    keyword_->installEventFilter(this);

    auto* clear = ui::addGraphicButton(this, QStringLiteral("清除按钮"), QStringLiteral(":/pictures/search/clear.svg"),
                                       {326, 50, 16, 16});
    clear->raise();
    connect(clear, &QAbstractButton::clicked, this, [this] { SearchClearButtonClick(); });
    auto* search = ui::addGraphicButton(this, QStringLiteral("搜索按钮"),
                                        QStringLiteral(":/pictures/search/search.svg"), {345, 46, 29, 24});
    connect(search, &QAbstractButton::clicked, this, [this] { SearchSearchButtonClick(); });
}

void SearchWindow::buildEngines() {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("高级选择夹1"));
    tabs_->setGeometry(24, 80, 368, 72);
    // Pages are added in table order, and later code relies on a page's index equalling
    // engine.index when it calls setCurrentIndex.
    for (const SearchEngine& engine : searchEngines()) tabs_->addTab(new QWidget, QString::fromUtf8(engine.name));

    for (const SearchEngine& engine : searchEngines()) {
        auto* row = new ui::PictureBox(tabs_);
        row->setObjectName(categoryRowName(engine.index));
        row->setGeometry(1, 47, 366, 21);
        for (const SearchCategory& category : categoriesOf(engine.index)) {
            const int left = categoryButtonLeft(category.place);
            auto* normal = ui::addGraphicButton(row, categoryButtonName(category, false),
                                                QStringLiteral(":/pictures/search/category.svg"), {left, 1, 32, 19});
            // The selected look lies exactly over the plain one and starts hidden. Only the plain
            // button is connected, so a click does something only while that category is not
            // selected.
            auto* selected =
                ui::addGraphicButton(row, categoryButtonName(category, true),
                                     QStringLiteral(":/pictures/search/category_selected.svg"), {left, 1, 32, 19});
            for (ui::GraphicButton* button : {normal, selected}) {
                button->setText(QString::fromUtf8(category.word));
                button->setFont(pixelFont(button, 12));
            }
            selected->hide();
            connect(normal, &QAbstractButton::clicked, this,
                    [this, &category] { SearchCategoryButtonClick(category); });
        }
        row->raise();
    }

    auto* strip = new ui::PictureBox(this);
    strip->setObjectName(QStringLiteral("图片框1"));
    strip->setPicture(QStringLiteral(":/pictures/search/strip.svg"));
    // The strip is created after tabs_, so it stacks above it and lies over its top 33 pixels.
    strip->setGeometry(2, 80, 394, 33);
    for (const SearchEngine& engine : searchEngines()) {
        const int left = engineButtonLeft(engine.index);
        const QString picture = QStringLiteral(":/pictures/search/engine%1").arg(engine.index);
        auto* normal = ui::addGraphicButton(strip, engineButtonName(engine.index, false),
                                            picture + QStringLiteral(".svg"), {left, 3, 45, 31});
        auto* selected = ui::addGraphicButton(strip, engineButtonName(engine.index, true),
                                              picture + QStringLiteral("_selected.svg"), {left, 0, 45, 33});
        for (ui::GraphicButton* button : {normal, selected}) {
            button->setText(QString::fromUtf8(engine.name));
            button->setFont(pixelFont(button, 13, true));
        }
        selected->hide();
        connect(normal, &QAbstractButton::clicked, this,
                [this, index = engine.index] { SearchEngineButtonClick(index); });
    }

    indicator_ = new ui::PictureBox(this);
    indicator_->setObjectName(QStringLiteral("指示_图片框"));
    static_cast<ui::PictureBox*>(indicator_)->setPicture(QStringLiteral(":/pictures/search/indicator.svg"));
    // indicatorLeft centres the indicator under a button. For place 2 the button spans 120 to 152
    // in the window (24 + 1 + 95), and the indicator spans 131 to 140.
    indicator_->setGeometry(indicatorLeft(0), IndicatorTop, 9, 5);
}

bool SearchWindow::eventFilter(QObject* watched, QEvent* event) {
    // Qt gives Return and Enter their own key codes. Both are turned into 13, the one code
    // SearchKeywordEditKeyDown acts on, and other keys pass unchanged.
    if (watched == keyword_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        SearchKeywordEditKeyDown(key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : key);
    }
    return ui::SkinnedWindow::eventFilter(watched, event);
}

void SearchWindow::showLook(const QString& normal, const QString& selected, bool isSelected) const {
    unit(normal)->setVisible(!isSelected);
    unit(selected)->setVisible(isSelected);
}

// Marks the chosen category by comparing addresses, so chosen must be an element of the table; a
// copy would leave every category in the row unselected.
void SearchWindow::selectInRow(const SearchCategory& chosen) const {
    for (const SearchCategory& category : categoriesOf(chosen.engine))
        showLook(categoryButtonName(category, false), categoryButtonName(category, true), &category == &chosen);
}

// The default selection runs before the restore, so chosen_ is set and an engine's row is shown
// even when the file holds nothing that matches the table.
void SearchWindow::SearchWindowCreated() {
    applyShape();
    SelectDefaultSearchEngine();
    InstallSearchTooltips();
    RestoreSearchSelection();
}

void SearchWindow::SelectDefaultSearchEngine() { SearchEngineButtonClick(0); }

void SearchWindow::InstallSearchTooltips() {
    unit(QStringLiteral("关闭按钮"))->setToolTip(QStringLiteral("关闭"));
    unit(QStringLiteral("最小化按钮"))->setToolTip(QStringLiteral("最小化"));
    unit(QStringLiteral("清除按钮"))->setToolTip(QStringLiteral("清除关键词或字"));
    unit(QStringLiteral("搜索按钮"))->setToolTip(QStringLiteral("搜索"));
}

// Shows only this engine's selected button and category row, puts the indicator back at place 0,
// and chooses the first category, which also writes it. front() needs every engine to have at
// least one category.
void SearchWindow::SearchEngineButtonClick(int engine) {
    tabs_->setCurrentIndex(engine);
    indicator_->move(indicatorLeft(0), IndicatorTop);
    for (const SearchEngine& other : searchEngines())
        showLook(engineButtonName(other.index, false), engineButtonName(other.index, true), other.index == engine);
    for (const SearchEngine& other : searchEngines())
        unit(categoryRowName(other.index))->setVisible(other.index == engine);
    selectInRow(categoriesOf(engine).front());
    choose(categoriesOf(engine).front());
}

void SearchWindow::SearchCategoryButtonClick(const SearchCategory& category) {
    // For example, place 3 moves the indicator to x 171 (51 + 40 × 3).
    indicator_->move(indicatorLeft(category.place), IndicatorTop);
    selectInRow(category);
    choose(category);
}

void SearchWindow::choose(const SearchCategory& category) {
    // chosen_ is set before the write, so searches use this choice even when the file refuses it.
    chosen_ = &category;
    const ini::Stored stored = stored_.write(QString::fromUtf8(category.key), engineName(category.engine));
    if (stored == ini::Stored::Done || saveFailureReported_) return;
    // Once per window: the search goes on working from the window's own choice.
    saveFailureReported_ = true;
    core::reportWrite(*state_.services().messageBoxes, this, stored,
                      {SearchStateSaveFailedText, core::settingsFileTooLargeText(core::settingsFile(
                                                      core::SettingsFile::Search, state_.folders()))});
}

// Compares the stored engine name and category key exactly against the table. A value not in the
// table leaves that part as the default set it. Each comparison calls stored_ again, which reopens
// the file.
void SearchWindow::RestoreSearchSelection() {
    for (const SearchEngine& engine : searchEngines()) {
        if (stored_.engine() == QString::fromUtf8(engine.name)) {
            tabs_->setCurrentIndex(engine.index);
            break;
        }
    }
    for (const SearchCategory& category : searchCategories()) {
        if (stored_.menu() != QString::fromUtf8(category.key)) continue;
        chosen_ = &category;
        for (const SearchCategory& other : categoriesOf(category.engine))
            unit(categoryButtonName(other, true))->setVisible(&other == &category);
        unit(categoryButtonName(category, false))->hide();
        return;
    }
}

void SearchWindow::SearchSearchButtonClick() {
    // chosen_ is normally set already, because creation selects a default; this guard covers a
    // window used before SearchWindowCreated.
    if (!chosen_) return;
    panelparts::openSiteAddress(owner_, searchAddress(*chosen_, keyword_->text()), this);
}

void SearchWindow::SearchKeywordEditKeyDown(int keyCode) {
    if (keyCode == 13) SearchSearchButtonClick();
}

void SearchWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        SearchCloseButtonClick();
        return;
    }
    ui::SkinnedWindow::keyPressEvent(event);
}

void SearchWindow::SearchClearButtonClick() { keyword_->clear(); }

void SearchWindow::SearchCloseButtonClick() { close(); }

void SearchWindow::SearchMinimiseButtonClick() {
    setWindowState(Qt::WindowNoState);
    setWindowState(Qt::WindowMinimized);
}

}  // namespace orvane::web::search
