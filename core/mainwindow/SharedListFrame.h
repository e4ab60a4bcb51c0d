#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <array>
#include <vector>

class QAbstractButton;
class QAbstractItemView;

namespace orvane::ui {
class TransparentLabel;
}

namespace orvane::core {

class MainWindow;

// The units of a framed list panel: its title, its close button and the four one-pixel lines
// that outline the list shown in it.
struct ListFrameUnits {
    struct Names {
        const char* title;
        const char* closeButton;
        std::array<const char*, 4> borders;  // left, top, right, bottom
    };

    // Builds the units into the panel.
    static ListFrameUnits build(MainWindow& window, QWidget* panel, const Names& names);

    // Outlines a list at (3,38), 352 x 404; the left and bottom lines lie where given.
    void outline(int leftLineX, int bottomLineY) const;

    QWidget* panel = nullptr;
    ui::TransparentLabel* title = nullptr;
    QAbstractButton* closeButton = nullptr;
    std::array<QWidget*, 4> borders{};
};

// A list as the frames show it: flat, its outline drawn by the frame's lines.
void styleFramedList(QWidget* list);

// For a list whose selection opens the row chosen: a right press selects the row under the pointer
// for the menu that follows without telling the selection's watchers, so it opens nothing; a left
// press on that row afterwards chooses it as if it had not been selected.
void selectQuietlyOnRightPress(QAbstractItemView* list);

// The units of the main menu's frame XP工具图片框.
inline constexpr ListFrameUnits::Names ToolsFrameNames{
    "透明标签30", "XP工具图片框关闭按钮", {"图片框42", "图片框43", "图片框44", "图片框45"}};

// A framed panel that shows lists one at a time: XP工具图片框, which several sections share, or
// a section's own. A section creates its lists in panel() and registers them with addList();
// showing one hides every other. The frame's title, close button and outline are built when
// first needed, or by build().
class SharedListFrame : public QObject {
    Q_OBJECT
public:
    SharedListFrame(MainWindow& window, QWidget* panel, const ListFrameUnits::Names& names = ToolsFrameNames);

    QWidget* panel() const { return panel_; }
    void addList(QWidget* list);
    void build();

    // Shows the panel at (16,36) with its title and close button, the list at its place and no
    // other list, outlines it and disables the main-menu button while it is open.
    void showList(const QString& title, QWidget* list, QRect place = QRect(3, 38, 352, 404));
    // Outlines the shown list again, its left and bottom lines where given.
    void outline(int leftLineX, int bottomLineY) const { units_.outline(leftLineX, bottomLineY); }

    // The close button: the panel, its close button and every list hidden, the main-menu button
    // shown and enabled again; then closed() is emitted.
    void CloseButtonClick();

signals:
    void closed();

private:
    MainWindow& window_;
    QWidget* panel_;
    ListFrameUnits::Names names_;
    ListFrameUnits units_;
    std::vector<QWidget*> lists_;
};

}  // namespace orvane::core
