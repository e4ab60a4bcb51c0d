#pragma once

#include "panelparts/FormUnits.h"
#include "ui/SkinnedWindow.h"

#include <QByteArray>
#include <QSet>
#include <initializer_list>
#include <vector>

class QLineEdit;

namespace orvane::core {
class MainWindow;
}

namespace orvane::ui {
class GraphicButton;
class PlainTextBox;
class TransparentLabel;
}  // namespace orvane::ui

namespace orvane::desk {

struct FetchReport;

// One tool of the panel: its title, its box and the widgets its opening shows besides.
struct ToolLayout {
    const char* title;
    const char* box;
    std::initializer_list<const char*> shows;
};

// The six text tools: the special-tools panel that picks one, and the framed panel that shows the
// picked tool's box. The tools keep nothing but the texts of their boxes.
class TextToolsPanel : public ui::PictureBox {
    Q_OBJECT
public:
    explicit TextToolsPanel(core::MainWindow& window);

    void MainMenuSpecialToolsButtonClick();

    // Opening a tool.
    void SpecialToolsMartianButtonClick();
    void SpecialToolsSimpTradButtonClick();
    void SpecialToolsPinyinButtonClick();
    void SpecialToolsHexButtonClick();
    void SpecialToolsCapitalsButtonClick();
    void SpecialToolsPageSourceButtonClick();
    void TextToolsCloseButtonClick();

    // The tools.
    void TextToolsToMartianButtonClick();
    void TextToolsFromMartianButtonClick();
    void TextToolsDoneCloseButtonClick();
    void TextToolsMartianClearButtonClick();
    bool TextToolsMartianEditKeyDown(int keyCode, Qt::KeyboardModifiers modifiers);
    void TextToolsToSimplifiedButtonClick();
    void TextToolsToTraditionalButtonClick();
    void TextToolsSimpTradClearButtonClick();
    void TextToolsPinyinConvertButtonClick();
    void TextToolsPinyinClearButtonClick();
    void TextToolsHexConvertButtonClick();
    void TextToolsHexClearButtonClick();
    void TextToolsToCapitalsButtonClick();
    void TextToolsCapitalsClearButtonClick();

    // The web-page source tool.
    void TextToolsPageSourceFetchButtonClick();
    void TextToolsPageSourceUrlKeyUp(int keyCode, Qt::KeyboardModifiers modifiers);
    void TextToolsPageSourceClearButtonClick();
    void TextToolsPageSourceSaveAsButtonClick();
    void SavePageSourceToFile(const QString& file);
    void SetPageSourceModified(bool modified = true);

    // How long a page may take to arrive.
    void setPageSourceTimeout(int milliseconds) { pageSourceTimeoutMs_ = milliseconds; }
    // True while a page is on its way.
    bool fetchingPageSource() const { return pageFetch_ != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildSpecialToolsPanel();
    void buildMartianBox();
    void buildSimpTradBox();
    void buildPinyinBox();
    void buildHexBox();
    void buildCapitalsBox();
    void buildPageSourceBox();
    QWidget* addToolBox(const char* name);
    ui::GraphicButton* addButton(QWidget* parent, const char* name, const char* caption, QRect place);
    ui::PlainTextBox* addTextBox(QWidget* parent, const char* name, QRect place);
    QLineEdit* addLineBox(QWidget* parent, const char* name, QRect place);
    void openTool(const ToolLayout& tool);
    void convertMartian(bool toMartian);
    void fetchPageSource(const QString& typed);
    void showPageSource(const QByteArray& body, const QByteArray& contentType);
    void reportPageSource(const FetchReport& report);
    // Hands the address box's key releases to their handler, those whose press it had.
    void followPageAddressKeys(QEvent* event);
    // A part of this panel that a table names.
    QWidget* unit(const char* name) const;

    core::MainWindow& window_;
    ui::TransparentLabel* title_ = nullptr;
    ui::TransparentLabel* inputLabel_ = nullptr;
    QWidget* specialTools_ = nullptr;
    // Every text box of the tools, in the order they were built.
    std::vector<QWidget*> textBoxes_;
    ui::PlainTextBox* martianText_ = nullptr;
    ui::PictureBox* martianDone_ = nullptr;
    ui::TransparentLabel* martianDoneMessage_ = nullptr;
    QWidget* simpTradBox_ = nullptr;
    ui::PlainTextBox* simpTradText_ = nullptr;
    ui::PlainTextBox* pinyinText_ = nullptr;
    ui::PlainTextBox* pinyinResult_ = nullptr;
    ui::PlainTextBox* hexText_ = nullptr;
    ui::PlainTextBox* hexResult_ = nullptr;
    QLineEdit* capitalsNumber_ = nullptr;
    form::FrameLines capitalsFrame_;
    ui::PlainTextBox* capitalsResult_ = nullptr;
    QWidget* pageSourceBox_ = nullptr;
    QLineEdit* pageAddress_ = nullptr;
    form::FrameLines pageAddressFrame_;
    ui::PlainTextBox* pageSource_ = nullptr;
    bool boxesStyled_ = false;
    QByteArray pageBytes_;            // the fetched body as it arrived, saved unchanged while the box is not edited
    QByteArray pageCharset_ = "GBK";  // the charset the page declares; edited text is saved in it
    QObject* pageFetch_ = nullptr;    // the running fetch, owned by the panel
    QSet<int> pageAddressKeysDown_;   // keys pressed in the address box and not yet released
    int pageSourceTimeoutMs_ = 15000;
};

// What the capital-numerals tool says instead of a wrong value.
inline const QString NotANumberText = QStringLiteral("输入的不是数字，请重新输入！");
inline const QString CapitalsTooLargeText = QStringLiteral("数字太大，整数部分最多只能有二十位！");

}  // namespace orvane::desk
