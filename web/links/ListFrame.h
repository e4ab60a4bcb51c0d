#pragma once

#include "links/FixedLinkList.h"
#include "main/MainWindow.h"

#include <QAbstractButton>
#include <QString>
#include <array>
#include <span>

namespace orvane::web {

// The units of a framed list panel: its title, its close button and the four one-pixel lines
// that outline the list shown in it.
struct ListFrame {
    struct Names {
        const char* title;
        const char* closeButton;
        std::array<const char*, 4> borders;  // left, top, right, bottom
    };

    // Builds the units into the panel and registers them with the main window.
    static ListFrame build(core::MainWindow& window, QWidget* panel, const Names& names);

    // Outlines a list at (3,38), 352 x 404; the left and bottom lines lie where given.
    void outline(int leftLineX, int bottomLineY) const;

    QWidget* panel = nullptr;
    ui::TransparentLabel* title = nullptr;
    QAbstractButton* closeButton = nullptr;
    std::array<QWidget*, 4> borders{};
};

// A list as the frames show it: flat, its outline drawn by the frame's lines.
void styleFramedList(QWidget* list);

// Builds one list per catalogue into the panel, hidden, and binds it: its selection to the
// owner's selection handler and its button to the owner's show handler of the same position.
template <typename Owner, std::size_t N>
std::array<FixedLinkList*, N> buildCatalogueLists(core::MainWindow& window, QWidget* panel,
                                                  std::span<const FixedCatalogue> catalogues, Owner* owner,
                                                  const std::array<void (Owner::*)(), N>& showHandlers,
                                                  const std::array<void (Owner::*)(), N>& selectionHandlers) {
    std::array<FixedLinkList*, N> lists{};
    for (std::size_t i = 0; i < N; ++i) {
        auto* list = new FixedLinkList(panel, QString::fromUtf8(catalogues[i].list), catalogues[i].rows);
        styleFramedList(list);
        window.registerUnit(list);
        QObject::connect(list, &QListWidget::itemSelectionChanged, owner, selectionHandlers[i]);
        if (auto* button = window.unitAs<QAbstractButton>(QString::fromUtf8(catalogues[i].button)))
            QObject::connect(button, &QAbstractButton::clicked, owner, showHandlers[i]);
        lists[i] = list;
    }
    return lists;
}

}  // namespace orvane::web
