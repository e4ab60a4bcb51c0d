/*
 * Lists the texts of a span of LinkRow and maps the selected position back into that span to find
 * the address to open. The span is not copied, so the rows must outlive the list.
 */
#include "links/FixedLinkList.h"

#include "panelparts/SiteLines.h"

namespace orvane::web {

FixedLinkList::FixedLinkList(QWidget* parent, const QString& name, std::span<const LinkRow> rows)
    : QListWidget(parent), rows_(rows) {
    setObjectName(name);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    for (const LinkRow& row : rows_) addItem(row.text);
    hide();
}

int FixedLinkList::selectedIndex() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

QString FixedLinkList::selectedAddress() const {
    const int index = selectedIndex();
    // An index of -1 (no selection), or one past the span's end, gives an empty address, and
    // openSelected then opens nothing.
    if (index < 0 || index >= static_cast<int>(rows_.size())) return {};
    return rows_[index].address;
}

void FixedLinkList::openSelected(core::MainWindow& window) const {
    const QString address = selectedAddress();
    if (!address.isEmpty()) panelparts::openSiteAddress(window, address);
}

}  // namespace orvane::web
