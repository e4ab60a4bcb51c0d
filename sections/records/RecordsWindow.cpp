/*
 * Shows and changes the phone book: a list of the Business table's rows, the chosen row's details
 * below it, a type filter, and an edit form and message boxes that are moved into the window when
 * needed. Parts stay built for the window's life. They are shown by moving them in with showAt and
 * hidden with hide or by moving them back beyond the window's 389-pixel width. Each list refresh
 * runs a query on the store's record set and copies every row into items; selecting a row fills
 * the edit form, and double-clicking it fills the details. Adding runs in a separate
 * AddRecordWindow that this window creates, places and hides.
 */
#include "records/RecordsWindow.h"

#include "mainwindow/EdgeDocking.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/WindowPlacement.h"
#include "program/ProgramState.h"
#include "records/AddRecordWindow.h"
#include "records/BusinessStore.h"
#include "records/RecordsForm.h"
#include "services/Desktop.h"
#include "ui/GbkLineEdit.h"
#include "ui/GraphicButton.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QToolTip>
#include <QTreeWidget>
#include <cmath>

namespace orvane::desk {

namespace {

const char* const HelpText =
    "    电话号簿软件界面简洁，操作简单，真正的人性化设计，接下来介绍基本操作。\r\n\r\n    "
    "按键介绍：电话号簿窗口的下边中间处只有两个按钮，左边是[在线音乐]按钮，右边是关闭电话号簿窗口的[关闭]"
    "按钮。\r\n\r\n    查看详细内容：用鼠标左键双击列表该行，在列表下边即显示所有信息。\r\n\r\n    "
    "操作：用鼠标右键点击列表  "
    "，在弹出菜单中可选择：1、添加，2、修改，3、删除。\r\n\r\n一、添加：\r\n1、添加时必须输入姓名，其他可按需要填写（输"
    "入框已预设“-"
    "”不可为空），业务范围输入框最多可填写260个字节或130个汉字，类型输入框可选择或直接填写自己需要的类型（最多可填写8个"
    "字节或4个汉字），电话、传真可填写13个数字（包括区号），输入电话号码如：07531234567，手机、QQ可填写12个数字，填写完"
    "毕后点击[确定添加]按钮，添加完成。\r\n\r\n2、退出添加，当您选择添加后又不想添加，这时您可以在[确定添加]按钮右边的["
    "关闭添加]按钮。\r\n\r\n二、修改：\r\n1、当您选择修改后，用鼠标左键点击列表（需要修改该行），修改完成后点击["
    "确定修改]按钮，修改完成。\r\n\r\n2、退出修改，当您选择修改后又不想修改，这时您可以在[确定修改]按钮右边的[关闭修改]"
    "按钮。\r\n\r\n三、删除：\r\n用鼠标右键点击列表（需要删除该行），在菜单中选择删除，删除完成。";

// Column 0, the key, is 0 wide and so never seen; buildPhoneBookPanel sets all 16 widths as fixed.
const int ColumnWidths[] = {0, 125, 100, 120, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50};

// The details of a record, row by row: a field's caption from its left edge up to its value. The
// numbers go two to a row, so that each shows whole at its longest in the values' font, and the
// type takes the eight Latin letters its limit allows.
struct DetailPlace {
    int column;
    int captionLeft;
    QRect value;
};
// Read in order by buildPhoneBookPanel, which makes one value label and one caption per entry.
const DetailPlace DetailPlaces[] = {
    {4, 4, {44, 175, 316, 18}},                                                                 // 单位
    {1, 4, {44, 196, 62, 18}},   {2, 110, {148, 196, 62, 18}},  {3, 212, {250, 196, 110, 18}},  // 姓名 职务 类型
    {6, 4, {44, 217, 136, 18}},  {8, 184, {224, 217, 136, 18}},                                 // 电话 手机
    {7, 4, {44, 238, 136, 18}},  {9, 184, {224, 238, 136, 18}},                                 // 传真 QQ
    {15, 4, {44, 259, 316, 18}},                                                                // 邮箱
    {5, 4, {44, 280, 316, 18}},                                                                 // 地址
    {10, 4, {44, 301, 316, 18}},                                                                // 网址
    {12, 4, {44, 322, 316, 18}},                                                                // 帐户
    {13, 4, {44, 343, 316, 18}},                                                                // 帐号
    {11, 4, {64, 364, 296, 18}},                                                                // 开户行
    {14, 4, {75, 384, 272, 72}},                                                                // 业务范围
};

// The strip laid over the list's heading row: it draws the headings where the list has them.
class HeadingStrip : public ui::PictureBox {
public:
    HeadingStrip(QWidget* parent, QTreeWidget* list) : ui::PictureBox(parent), list_(list) {
        setPicture(QStringLiteral(":/pictures/desk/records_strip.svg"));
        // The strip is repainted whenever the list scrolls sideways, so its headings move with the
        // columns.
        connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        ui::PictureBox::paintEvent(event);
        QPainter painter(this);
        painter.setPen(Qt::white);
        QFont f = font();
        f.setPixelSize(12);
        painter.setFont(f);
        const QHeaderView* header = list_->header();
        for (int i = 1; i < header->count(); ++i) {
            // sectionViewportPosition counts from the list's viewport, and adding the viewport's x
            // counts from the list. The strip at 21,32 and the list at 8,8 in the panel at 13,24
            // share their origin, so list coordinates serve as strip coordinates.
            const int left = header->sectionViewportPosition(i) + list_->viewport()->x();
            // Each heading starts 4 pixels into its section and ends 2 before the next: a section
            // 125 wide gives a text box 119 wide.
            const QRect cell(left + 4, 0, header->sectionSize(i) - 6, height());
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, list_->headerItem()->text(i));
            // A faint divider marks the left edge of each heading except the first one shown,
            // column 1.
            if (i > 1) {
                painter.setPen(QColor(255, 255, 255, 90));
                painter.drawLine(left, 3, left, height() - 4);
                painter.setPen(Qt::white);
            }
        }
    }

private:
    QTreeWidget* list_;
};

// A detail value kept inside its box: wrapped into as many whole lines as the box holds, the last
// one elided; a value cut so shows whole in its tool tip.
class DetailLabel : public ui::TransparentLabel {
public:
    // color_ is kept because paintEvent draws the lines itself.
    DetailLabel(QWidget* parent, const QColor& color) : ui::TransparentLabel(parent), color_(color) {
        setTextColor(color);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(color_);
        const Shown shown = shownLines();
        painter.setFont(font());
        for (int i = 0; i < shown.lines.size(); ++i)
            painter.drawText(QRect(0, i * shown.spacing, width(), shown.spacing),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, shown.lines[i]);
    }

    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            // The full text is offered only when shownLines had to elide; otherwise any tip
            // showing is removed. Either way the event counts as handled.
            if (shownLines().cut)
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
            else
                QToolTip::hideText();
            return true;
        }
        return ui::TransparentLabel::event(event);
    }

private:
    struct Shown {
        QStringList lines;
        bool cut = false;
        int spacing = 1;
    };

    // The height of a line in the font with Chinese in it: the fallback font that draws Chinese
    // stands taller than the font's own line spacing, and a line drawn in that spacing lost what
    // lies below its baseline, underscores first.
    static int lineSpacing(const QFont& font) {
        QTextLayout layout(QStringLiteral("中Ag_"), font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1000);
        layout.endLayout();
        return std::max(QFontMetrics(font).lineSpacing(), static_cast<int>(std::ceil(line.height())));
    }

    Shown shownLines() const {
        QString value = text();
        // Line breaks become Unicode line separators, which QTextLayout treats as forced breaks
        // within one paragraph.
        value.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        value.replace(QLatin1Char('\n'), QChar::LineSeparator);
        Shown shown;
        shown.spacing = lineSpacing(font());
        // room is the number of whole lines the height holds, at least 1: an 18-high label with a
        // spacing of 15 holds 1, so its first line is already the elided last one.
        const int room = std::max(1, height() / shown.spacing);
        const QFontMetrics metrics(font());
        QTextLayout layout(value, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width());
            const QString rest = value.mid(line.textStart());
            // On the last line that fits, everything left is joined into one line and elided, so
            // text that goes past the box ends in an ellipsis instead of being clipped.
            if (shown.lines.size() == room - 1) {
                QString flat = rest;
                flat.replace(QChar::LineSeparator, QLatin1Char(' '));
                // The ellipsis's ink reaches the end of its advance: a column is kept clear before the
                // next caption.
                const QString elided = metrics.elidedText(flat, Qt::ElideRight, width() - 1);
                shown.cut = elided != flat;
                shown.lines << elided;
                break;
            }
            QString part = value.mid(line.textStart(), line.textLength());
            while (!part.isEmpty() && (part.back() == QChar::LineSeparator || part.back().isSpace())) part.chop(1);
            shown.lines << part;
        }
        layout.endLayout();
        return shown;
    }

    QColor color_;
};

// A NULL column becomes the empty text in the list.
QString textOf(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// Each row of the list on one line: a value's line breaks show as blanks, so that one record with a
// multi-line business scope does not make every row of the list as high as its lines (the rows
// share one height). The items keep the values whole.
class OneLineRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        QString& text = option->text;
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        for (QChar& c : text) {
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
                c == QChar::ParagraphSeparator)
                c = QLatin1Char(' ');
        }
    }
};

}  // namespace

RecordsWindow::RecordsWindow(core::MainWindow& main, BusinessStore& store)
    : ui::SkinnedWindow(&main), main_(main), store_(store) {
    setObjectName(QStringLiteral("RecordsWindow"));
    setWindowTitle(QStringLiteral("电话号簿"));
    setBackgroundPicture(QStringLiteral(":/pictures/main.svg"), QSize(389, 538));
    buildUnits();
    new core::EdgeDocking(*this, [this] { showRowsUnderPointer(); });
}

// Returns the first descendant with that object name, at any depth, or null when none has it.
QWidget* RecordsWindow::unit(const QString& name) const { return findChild<QWidget*>(name); }

AddRecordWindow* RecordsWindow::addWindow() const { return addWindow_.data(); }

void RecordsWindow::buildUnits() {
    auto* title =
        ui::addTransparentLabel(this, QStringLiteral("透明标签1"), QStringLiteral("电话号簿"), {16, 1, 120, 22});
    title->setTextColor(Qt::white);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The panel comes first, as the heading strip reads the list that the panel creates.
    buildPhoneBookPanel();

    auto* strip = new HeadingStrip(this, list_);
    strip->setObjectName(QStringLiteral("图片框1"));
    strip->setGeometry(21, 32, 347, 16);

    QWidget* filterBar = form::pictureBox(this, QStringLiteral("图片框2"),
                                          QStringLiteral(":/pictures/desk/records_bar.svg"), {21, 158, 347, 24}, false);
    auto* typeLabel =
        ui::addTransparentLabel(filterBar, QStringLiteral("透明标签2"), QStringLiteral("类型："), {10, 2, 38, 20});
    typeLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* typeEdit = new ui::GbkLineEdit(filterBar);
    typeEdit->setObjectName(QStringLiteral("类型编辑框"));
    typeEdit->setGeometry(48, 2, 120, 20);
    connect(typeEdit, &QLineEdit::textChanged, this, [this] { RecordsTypeEditTextChanged(); });
    auto* help =
        ui::addTransparentLabel(filterBar, QStringLiteral("帮助透明标签1"), QStringLiteral("帮助"), {304, 2, 36, 20});
    help->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    help->setTextColor(QColor(0x1d, 0x65, 0x95));
    help->setCursor(Qt::PointingHandCursor);
    form::onLeftPress(help, [this] { RecordsHelpLabelMouseDown(); });

    auto* music = form::button(this, QStringLiteral("在线音乐按钮"),
                               QStringLiteral(":/pictures/desk/records_music.svg"), {160, 504, 34, 22});
    connect(music, &QAbstractButton::clicked, this, [this] { RecordsOnlineMusicButtonClick(); });
    closeButton_ = form::button(this, QStringLiteral("关闭按钮"), QStringLiteral(":/pictures/desk/records_close.svg"),
                                {194, 504, 34, 22});
    connect(closeButton_, &QAbstractButton::clicked, this, [this] { RecordsCloseButtonClick(); });

    buildHelpBox();
    buildEditingUnits();

    // The menu opens on a right click into the list; its actions run whether or not a row is
    // selected.
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("菜单"));
    connect(menu_->addAction(QStringLiteral("添加")), &QAction::triggered, this, [this] { RecordsAddMenuSelected(); });
    connect(menu_->addAction(QStringLiteral("修改")), &QAction::triggered, this,
            [this] { RecordsModifyMenuSelected(); });
    menu_->addSeparator();
    connect(menu_->addAction(QStringLiteral("删除")), &QAction::triggered, this,
            [this] { RecordsDeleteMenuSelected(); });
}

void RecordsWindow::buildPhoneBookPanel() {
    QWidget* panel = form::pictureBox(this, QStringLiteral("我的名片图片框"), QStringLiteral(":/pictures/panel.svg"),
                                      {13, 24, 363, 466}, false);
    panel_ = panel;

    list_ = new QTreeWidget(panel);
    list_->setObjectName(QStringLiteral("超级列表框1"));
    list_->setGeometry(8, 8, 347, 150);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->setItemDelegate(new OneLineRows(list_));
    list_->setStyleSheet(
        QStringLiteral("QTreeWidget { border: 1px solid #8FB3CB; font-size: 12px; }"
                       "QHeaderView::section { height: 14px; padding: 0; }"));
    QStringList headings;
    // The headings are the column names in table order, matching how FillRecordsList reads each
    // row.
    for (const BusinessColumn& c : businessColumns()) headings << QString::fromUtf8(c.column);
    list_->setHeaderLabels(headings);
    list_->header()->setStretchLastSection(false);
    // With a minimum of 0, the key column can stay 0 wide.
    list_->header()->setMinimumSectionSize(0);
    list_->header()->setSectionResizeMode(QHeaderView::Fixed);
    for (int i = 0; i < 16; ++i) list_->setColumnWidth(i, ColumnWidths[i]);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { RecordsListSelectionChanged(); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { RecordsListDoubleClick(); });
    connect(list_, &QWidget::customContextMenuRequested, this, [this] { RecordsListRightClick(); });

    QFont captionFont = panel->font();
    captionFont.setPixelSize(12);
    // Values a little smaller than their captions.
    QFont valueFont = captionFont;
    valueFont.setPixelSize(11);
    const auto columns = businessColumns();
    // The number is the record's key, never shown: column 0 has no detail.
    for (const DetailPlace& d : DetailPlaces) {
        const BusinessColumn& c = columns[d.column];
        auto* value = new DetailLabel(panel, QColor(0x1d, 0x4f, 0x78));
        value->setObjectName(QString::fromUtf8(c.detailLabel));
        value->setGeometry(d.value);
        value->setFont(valueFont);
        auto* caption = ui::addTransparentLabel(panel, {}, QString::fromUtf8(c.caption) + QStringLiteral("："),
                                                {d.captionLeft, d.value.y(), d.value.x() - 2 - d.captionLeft, 18});
        caption->setFont(captionFont);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

void RecordsWindow::buildHelpBox() {
    QWidget* box = form::pictureBox(this, QStringLiteral("帮助图片框"), QStringLiteral(":/pictures/panel_framed.svg"),
                                    {400, 24, 363, 466});
    auto* title =
        ui::addTransparentLabel(box, QStringLiteral("透明标签7"), QStringLiteral("电话号簿帮助"), {10, 5, 200, 22});
    title->setTextColor(Qt::white);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* close = form::button(box, QStringLiteral("关闭帮助图片框按钮"), QStringLiteral(":/pictures/close.svg"),
                               {328, 8, 19, 19});
    connect(close, &QAbstractButton::clicked, this, [this] { RecordsHelpCloseButtonClick(); });
    auto* text =
        ui::addTransparentLabel(box, QStringLiteral("透明标签6"), QString::fromUtf8(HelpText), {8, 48, 352, 408});
    // The largest font with which the whole text fits its box.
    QFont f = text->font();
    // Tries 12 down to 9 pixels and stops at the first size that fits; if even 9 is too tall, 9 is
    // kept. A text needing 420 pixels at 12 and 400 at 11 gets 11, as the box is 408 high.
    for (int pixels = 12; pixels >= 9; --pixels) {
        f.setPixelSize(pixels);
        const QRect needed =
            QFontMetrics(f).boundingRect(QRect(0, 0, text->width(), 10000), Qt::TextWordWrap,
                                         QString(text->text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        if (needed.height() <= text->height()) break;
    }
    text->setFont(f);
}

void RecordsWindow::buildEditingUnits() {
    // Built at x 400, beyond the 389-wide window, and moved into sight by showAt.
    QWidget* editForm = form::pictureBox(this, QStringLiteral("添加_修改图片框"),
                                         QStringLiteral(":/pictures/desk/records_form.svg"), {400, 187, 363, 303});
    // The form is in sight only while a change is under way.
    form::buildEditUnits(editForm, false, [this] { RecordsEditOkButtonClick(); });

    // The cover is built at x 389 and moves over the list while a record is being added.
    form::pictureBox(this, QStringLiteral("添加时隐藏列表图片框"), QStringLiteral(":/pictures/desk/records_cover.svg"),
                     {389, 40, 347, 111});

    struct Bar {
        const char* bar;
        const char* ok;
        const char* caption;
        const char* close;
    };
    // Both bars replace the filter bar at its place (21,158) while adding or changing.
    for (const Bar& b : {Bar{"添加图片框关闭", "确定添加按钮", "确定添加", "确定添加关闭按钮"},
                         Bar{"确定修改图片框", "确定修改按钮", "确定修改", "确定修改关闭按钮"}}) {
        QWidget* bar = form::pictureBox(this, QString::fromUtf8(b.bar),
                                        QStringLiteral(":/pictures/desk/records_bar.svg"), {400, 158, 347, 24});
        auto* ok = form::button(bar, QString::fromUtf8(b.ok), QStringLiteral(":/pictures/okbutton.svg"),
                                {16, 1, 105, 22}, QString::fromUtf8(b.caption));
        QFont f = ok->font();
        f.setPixelSize(12);
        ok->setFont(f);
        form::button(bar, QString::fromUtf8(b.close), QStringLiteral(":/pictures/close.svg"), {312, 1, 19, 19});
    }
    // The buttons are found by name, so these connections must come after the loop that builds
    // them.
    connect(unitAs<QAbstractButton>("确定添加按钮"), &QAbstractButton::clicked, this,
            [this] { RecordsAddOkButtonClick(); });
    connect(unitAs<QAbstractButton>("确定添加关闭按钮"), &QAbstractButton::clicked, this,
            [this] { RecordsAddCloseButtonClick(); });
    connect(unitAs<QAbstractButton>("确定修改按钮"), &QAbstractButton::clicked, this,
            [this] { RecordsEditOkButtonClick(); });
    connect(unitAs<QAbstractButton>("确定修改关闭按钮"), &QAbstractButton::clicked, this,
            [this] { RecordsEditCloseButtonClick(); });

    // The delete question and the result box share the place 56,249; the result box tells the
    // outcome of both changing and deleting.
    warning_ = form::buildMessageBox(
        this, {"删除警告图片框", "透明标签4", "警告", "透明标签3", "确定删除按钮", "取消删除按钮", true});
    warning_.text->setText(QStringLiteral("您确定要删除吗？"));
    connect(warning_.ok, &QAbstractButton::clicked, this, [this] { RecordsDeleteOkButtonClick(); });
    connect(warning_.close, &QAbstractButton::clicked, this, [this] { RecordsCancelDeleteButtonClick(); });

    result_ = form::buildMessageBox(
        this, {"修改数据图片框", "透明标签24", "信息", "透明标签5", "修改数据确定", "修改数据图片框关闭按钮", false});
    connect(result_.ok, &QAbstractButton::clicked, this, [this] { RecordsModifyResultOkButtonClick(); });
    connect(result_.close, &QAbstractButton::clicked, this, [this] { RecordsModifyResultCloseButtonClick(); });
}

RecordsWindow* RecordsWindow::MainMenuPhoneBookButtonClick(core::MainWindow& main, BusinessStore& store) {
    // A window that destroyWindow has sent off stays a child until deleteLater runs; closing_
    // makes it skipped, so a fresh window is built.
    for (auto* open : main.findChildren<RecordsWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (open->closing_) continue;
        // The open window is brought forward and returned; only the first one found counts.
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    auto* window = new RecordsWindow(main, store);
    // Runs before show, while isVisible is still false, so awaitingManager_ starts out true.
    window->RecordsWindowCreated();
    window->show();
    return window;
}

void RecordsWindow::RecordsWindowCreated() {
    // The shape is applied and the rows are read before the window is placed and first shown.
    applyShape();
    RequeryRecords();
    // Beside the main window where the work area has room for it. On a smaller or scaled screen it
    // is kept in the area; taller than the area, it starts with its bottom row and close button in
    // sight, and the pointer brings the rest into view (showRowsUnderPointer).
    const services::Desktop& desktop = *main_.state().services().desktop;
    // With a screen 1920 wide the wanted left edge is 1920 - 818 = 1102; placeWithin then keeps
    // the window inside the work area.
    const QRect wanted(desktop.screenWidth() - 818, 50, 389, 538);
    // place_ is kept for moveEvent, which restores it after the manager's first move.
    place_ = core::placeWithin(wanted, desktop.availableArea());
    setGeometry(QRect(place_, wanted.size()));
    // A window manager may put a new dialog elsewhere: Openbox keeps it whole on screen, which
    // leaves the close button of a window taller than the screen below it. Once placed by the
    // manager, the window takes its own place again.
    awaitingManager_ = !isVisible();
    core::MainWindow::showAt(unit(QStringLiteral("图片框1")), 21, 32);
    core::MainWindow::showAt(unit(QStringLiteral("图片框2")), 21, 158);
    core::MainWindow::showAt(panel_, 13, 24);
    // The strip and the filter bar lie over the panel.
    unit(QStringLiteral("图片框1"))->raise();
    unit(QStringLiteral("图片框2"))->raise();
    closeButton_->setEnabled(true);

    unit(QStringLiteral("在线音乐按钮"))->setToolTip(QStringLiteral("在线音乐"));
    for (const char* name : {"关闭按钮", "修改数据图片框关闭按钮", "取消删除按钮"})
        unit(QString::fromUtf8(name))->setToolTip(QStringLiteral("关闭"));
    unit(QStringLiteral("关闭帮助图片框按钮"))->setToolTip(QStringLiteral("关闭帮助"));
    unit(QStringLiteral("确定添加关闭按钮"))->setToolTip(QStringLiteral("关闭添加"));
    unit(QStringLiteral("确定修改关闭按钮"))->setToolTip(QStringLiteral("关闭修改"));
}

// The store's record set keeps the result until FillRecordsList reads it and closes it.
void RecordsWindow::runSelectAll() { store_.records().exec(BusinessSql::SelectAll); }

void RecordsWindow::RequeryRecords() {
    runSelectAll();
    // FillRecordsList only reads; RequeryRecords is the full refresh used after each change.
    FillRecordsList();
}

void RecordsWindow::FillRecordsList() {
    database::RecordSet& set = store_.records();
    // Updates are off while the list is emptied and refilled, so it is drawn once.
    list_->setUpdatesEnabled(false);
    {
        // Clearing with signals blocked keeps itemSelectionChanged from firing for the dropped
        // selection.
        const QSignalBlocker block(list_);
        list_->clear();
    }
    // Clearing drops the selection; the edit boxes keep what they hold, as before.
    QList<QTreeWidgetItem*> items;
    const auto columns = businessColumns();
    while (set.next()) {
        QStringList texts;
        texts.reserve(16);
        // Values are read by column name, so the items follow the order of Columns, whatever order
        // the table stores.
        for (const BusinessColumn& c : columns) texts << textOf(set.value(QString::fromUtf8(c.column)));
        items << new QTreeWidgetItem(texts);
    }
    list_->addTopLevelItems(items);
    // The set is closed after each fill; both callers run a query before filling.
    set.close();
    list_->setUpdatesEnabled(true);
}

void RecordsWindow::RecordsTypeEditTextChanged() {
    // Each change of the filter text runs the query again, once per keystroke.
    const QString filter = unitAs<QLineEdit>("类型编辑框")->text();
    // The filter is bound inside '%' || ? || '%'; an empty box gives '%%', which matches every row
    // whose type is not NULL.
    store_.records().exec(BusinessSql::SelectByType, {filter.isNull() ? QStringLiteral("") : filter});
    FillRecordsList();
}

void RecordsWindow::RecordsListSelectionChanged() {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    // An empty selection leaves the edit boxes as they are.
    if (selected.isEmpty()) return;
    QWidget* editForm = unit(QStringLiteral("添加_修改图片框"));
    // The edit form always mirrors the selected row, so 修改 starts from its stored values.
    for (int column = 1; column < 16; ++column) form::setEditText(editForm, column, selected[0]->text(column));
}

void RecordsWindow::RecordsListDoubleClick() { ShowSelectedRecordDetails(); }

void RecordsWindow::ShowSelectedRecordDetails() {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) return;
    const auto columns = businessColumns();
    for (int column = 1; column < 16; ++column) {
        // Labels are looked up inside the panel by their detailLabel names; buildPhoneBookPanel
        // builds all 15.
        auto* label = panel_->findChild<ui::TransparentLabel*>(QString::fromUtf8(columns[column].detailLabel));
        label->setText(selected[0]->text(column));
    }
}

void RecordsWindow::RecordsListRightClick() { menu_->popup(QCursor::pos()); }

void RecordsWindow::RecordsHelpLabelMouseDown() {
    core::MainWindow::showAt(unit(QStringLiteral("帮助图片框")), 13, 24);
}

void RecordsWindow::RecordsHelpCloseButtonClick() {
    QWidget* box = unit(QStringLiteral("帮助图片框"));
    box->hide();
    // Moved back to x 400, where it was built, as well as hidden.
    box->move(400, 24);
}

void RecordsWindow::RecordsCloseButtonClick() {
    main_.RefreshMainWindowLayout();
    destroyWindow();
}

void RecordsWindow::destroyWindow() {
    // closing_ is set first, so that closeEvent and MainMenuPhoneBookButtonClick both treat this
    // window as gone before deleteLater runs.
    closing_ = true;
    if (addWindow_) addWindow_->hide();
    hide();
    deleteLater();
}

void RecordsWindow::closeEvent(QCloseEvent* event) {
    // A close from the window manager takes the close button's path, and only once.
    if (!closing_) RecordsCloseButtonClick();
    event->accept();
}

void RecordsWindow::keyPressEvent(QKeyEvent* event) {
    // As the close button, which stays disabled while an add or a change is under way.
    if (event->key() == Qt::Key_Escape) {
        if (closeButton_->isEnabled()) RecordsCloseButtonClick();
        return;
    }
    ui::SkinnedWindow::keyPressEvent(event);
}

void RecordsWindow::moveEvent(QMoveEvent* event) {
    ui::SkinnedWindow::moveEvent(event);
    // Only the first spontaneous move before the first paint counts as the manager's placing; if
    // that move put the window elsewhere, it goes back to place_.
    if (awaitingManager_ && event->spontaneous()) {
        awaitingManager_ = false;
        if (pos() != place_) move(place_);
    }
    // The add window follows every move at its fixed offset.
    if (addWindow_) addWindow_->move(addWindowPlace());
}

void RecordsWindow::paintEvent(QPaintEvent* event) {
    // Drawn, the window has been placed: by its manager where there is one.
    awaitingManager_ = false;
    ui::SkinnedWindow::paintEvent(event);
}

// 13,187 is where the edit form sits in this window, so the add window lies over that spot.
QPoint RecordsWindow::addWindowPlace() const { return pos() + QPoint(13, 187); }

void RecordsWindow::showRowsUnderPointer() {
    const services::Desktop& desktop = *main_.state().services().desktop;
    const QRect area = desktop.availableArea();
    // A window that fits the work area is left where it is.
    if (height() <= area.height()) return;
    move(core::showRowUnderPointer(geometry(), area, desktop.cursorPosition()));
}

void RecordsWindow::RecordsOnlineMusicButtonClick() { main_.requestOnlineMusic(); }

QString RecordsWindow::selectedKey() const {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    // Column 0 holds the key. The result is the empty text when nothing is selected, which the
    // change and delete statements then refuse.
    return selected.isEmpty() ? QString() : selected[0]->text(0);
}

void RecordsWindow::RecordsAddMenuSelected() {
    // A second 添加 brings the open add window forward instead of making another.
    if (addWindow_) {
        addWindow_->raise();
        addWindow_->activateWindow();
        return;
    }
    // The cover goes over the list while adding, and this window's edit form is hidden and set at
    // the place the add window covers.
    core::MainWindow::showAt(unit(QStringLiteral("添加时隐藏列表图片框")), 21, 48);
    QWidget* editForm = unit(QStringLiteral("添加_修改图片框"));
    editForm->hide();
    editForm->move(13, 187);
    // The close button is off while adding, so neither Escape nor the button closes the window in
    // the middle of an add.
    closeButton_->setEnabled(false);
    core::MainWindow::showAt(unit(QStringLiteral("添加图片框关闭")), 21, 158);
    addWindow_ = new AddRecordWindow(*this);
    addWindow_->AddRecordWindowCreated();
    addWindow_->show();
    addWindow_->activateWindow();
}

void RecordsWindow::RecordsAddOkButtonClick() {
    // The add window does the insert itself; this window only lifts the cover.
    if (addWindow_) addWindow_->InsertBusinessRecord();
    QWidget* cover = unit(QStringLiteral("添加时隐藏列表图片框"));
    cover->hide();
    cover->move(389, 40);
}

void RecordsWindow::endAdd() {
    // Undoes the steps of RecordsAddMenuSelected, except ending the add window.
    QWidget* cover = unit(QStringLiteral("添加时隐藏列表图片框"));
    cover->hide();
    cover->move(389, 40);
    unit(QStringLiteral("添加图片框关闭"))->hide();
    unit(QStringLiteral("添加_修改图片框"))->hide();
    closeButton_->setEnabled(true);
}

void RecordsWindow::RecordsAddCloseButtonClick() {
    endAdd();
    // The list is read again so that it shows what was added; endAdd has already enabled the close
    // button again.
    RequeryRecords();
    if (addWindow_) addWindow_->destroyWindow();
}

void RecordsWindow::RecordsModifyMenuSelected() {
    // Changing uses this window's own form, shown over the details at 13,187.
    core::MainWindow::showAt(unit(QStringLiteral("添加_修改图片框")), 13, 187);
    core::MainWindow::showAt(unit(QStringLiteral("确定修改图片框")), 21, 158);
    unit(QStringLiteral("图片框1"))->show();
    // The 确定修改 bar takes the filter bar's place, so the filter bar is hidden.
    unit(QStringLiteral("图片框2"))->hide();
    closeButton_->setEnabled(false);
}

void RecordsWindow::RecordsEditOkButtonClick() {
    const QString key = selectedKey();
    QWidget* editForm = unit(QStringLiteral("添加_修改图片框"));
    QStringList values;
    for (int column = 1; column < 16; ++column) values << form::editText(editForm, column);
    // With no row selected the key is empty and the update returns false, so the result box
    // reports failure.
    const bool ok = updateBusinessRecord(store_.database(), key, values);

    // The filter bar comes back in place of the 确定修改 bar.
    core::MainWindow::showAt(unit(QStringLiteral("图片框2")), 21, 158);
    result_.text->setText(ok ? QStringLiteral("修改数据成功！") : QStringLiteral("修改数据失败！"));
    // The result box stays up until one of its buttons runs RecordsModifyResultOkButtonClick.
    form::showMessageBox(result_, 56, 249);
    unit(QStringLiteral("确定修改图片框"))->hide();
    unit(QStringLiteral("添加图片框关闭"))->hide();
    editForm->hide();
    closeButton_->setEnabled(true);
    RequeryRecords();
    // The list read afresh has no selection: the changed record is selected again, so that its
    // details show what was just stored.
    selectRecord(key);
    // The details then show the stored values, read back from the table.
    ShowSelectedRecordDetails();
}

void RecordsWindow::selectRecord(const QString& key) {
    if (key.isEmpty()) return;
    // Rows are compared by key text; the first match wins, and no match leaves nothing selected.
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list_->topLevelItem(i);
        if (item->text(0) != key) continue;
        // setCurrentItem selects the row and so fires RecordsListSelectionChanged, which refills
        // the edit form.
        list_->setCurrentItem(item);
        list_->scrollToItem(item);
        return;
    }
}

void RecordsWindow::RecordsEditCloseButtonClick() { resetAfterModify(); }

void RecordsWindow::resetAfterModify() {
    // The key is taken before the requery, which clears the selection.
    const QString key = selectedKey();
    RequeryRecords();
    selectRecord(key);
    panel_->show();
    unit(QStringLiteral("添加_修改图片框"))->hide();
    core::MainWindow::showAt(unit(QStringLiteral("图片框1")), 21, 32);
    core::MainWindow::showAt(unit(QStringLiteral("图片框2")), 21, 158);
    unit(QStringLiteral("确定修改图片框"))->hide();
    closeButton_->setEnabled(true);
}

void RecordsWindow::RecordsModifyResultOkButtonClick() {
    // The same result box follows a delete, so closing it then also runs resetAfterModify.
    unit(QStringLiteral("修改数据图片框"))->hide();
    resetAfterModify();
}

void RecordsWindow::RecordsModifyResultCloseButtonClick() { RecordsModifyResultOkButtonClick(); }

void RecordsWindow::RecordsDeleteMenuSelected() {
    // The record deleted is the one asked about, whatever is selected by the answer.
    deleteKey_ = selectedKey();
    // askQuestion fences the window until the answer hides the box.
    form::askQuestion(warning_, 56, 249);
}

void RecordsWindow::RecordsDeleteOkButtonClick() {
    // An empty or non-numeric deleteKey_ fails in deleteBusinessRecord without touching the table.
    const bool ok = deleteBusinessRecord(store_.database(), deleteKey_);
    result_.text->setText(ok ? QStringLiteral("删除数据成功！") : QStringLiteral("删除数据失败！"));
    // The result box is shown before the question hides, so when the guard ends the keyboard stays
    // on the result's 确定.
    form::showMessageBox(result_, 56, 249);
    // The list is read again whether or not the delete succeeded.
    RequeryRecords();
    warning_.box->hide();
}

// Hiding ends the question's guard, which gives the keyboard back to the widget that had it
// before.
void RecordsWindow::RecordsCancelDeleteButtonClick() { warning_.box->hide(); }

}  // namespace orvane::desk
