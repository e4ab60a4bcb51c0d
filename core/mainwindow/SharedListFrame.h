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

// The framed panel XP工具图片框 that several sections show their lists in, one list at a time.
// A section creates its lists in panel() and registers them with addList(); showing one hides
// every other. The frame's title, close button and outline are built when first needed.
class SharedListFrame : public QObject {
    Q_OBJECT
public:
    SharedListFrame(MainWindow& window, QWidget* panel);

    QWidget* panel() const { return panel_; }
    void addList(QWidget* list);

    // Shows the panel at (16,36) with its title and close button, the list at its place and no
    // other list, outlines it and disables the main-menu button while it is open.
    void showList(const QString& title, QWidget* list, QRect place = QRect(3, 38, 352, 404));

    // The close button: the panel, its close button and every list hidden, the main-menu button
    // shown and enabled again; then closed() is emitted.
    void CloseButtonClick();

signals:
    void closed();

private:
    friend class MainWindow;
    void build();

    MainWindow& window_;
    QWidget* panel_;
    ListFrameUnits units_;
    std::vector<QWidget*> lists_;
};

}  // namespace orvane::core
