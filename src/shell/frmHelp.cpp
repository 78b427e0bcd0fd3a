/*
 * A help window that loads a help text and shows it two ways: a contents tree of its topics, and a
 * word search listing the topics that find returns for the typed words. Both views keep a topic's
 * index in the item's TopicRole data. Showing a topic renders its HTML and marks the searched
 * words. Loading a file replaces the text and clears the last search before the tree is refilled.
 */
#include "shell/frmHelp.h"
#include "ui_frmHelp.h"

#include <QListWidgetItem>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidgetItem>

namespace {

const int TopicRole = Qt::UserRole;

// The found words stand out as a marker pen would show them.
const QColor HighlightColour(255, 236, 120);

} // namespace

frmHelp::frmHelp(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::frmHelp>()), m_help(std::make_unique<HelpText>())
{
    ui->setupUi(this);
    ui->splHelp->setStretchFactor(1, 1);
    // Pixel widths for the tree and topic panes; stretch factor 1 on the second pane gives it any
    // extra width as the window grows.
    ui->splHelp->setSizes({280, 620});
    connect(ui->twContents, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { twContents_ItemChanged(item); });
    connect(ui->cmdSearch, &QPushButton::clicked, this, &frmHelp::cmdSearch_Click);
    connect(ui->txtSearch, &QLineEdit::returnPressed, this, &frmHelp::cmdSearch_Click);
    connect(ui->lstTopics, &QListWidget::currentRowChanged, this, &frmHelp::lstTopics_RowChanged);
}

frmHelp::~frmHelp() = default;

void frmHelp::ShowContents(const QString &helpFile)
{
    LoadHelp(helpFile);
    ui->tabHelp->setCurrentWidget(ui->tabContents);
    // Selecting the first item fires currentItemChanged, which shows that topic; an empty help
    // text leaves the topic pane blank.
    if (ui->twContents->topLevelItemCount() > 0)
        ui->twContents->setCurrentItem(ui->twContents->topLevelItem(0));
    ShowWindow();
    ui->twContents->setFocus();
}

void frmHelp::ShowSearch(const QString &helpFile)
{
    LoadHelp(helpFile);
    ui->tabHelp->setCurrentWidget(ui->tabSearch);
    ShowWindow();
    ui->txtSearch->setFocus();
    ui->txtSearch->selectAll();
}

// Read before anything on screen changes, so that a file that cannot be read changes nothing.
void frmHelp::LoadHelp(const QString &helpFile)
{
    auto help = std::make_unique<HelpText>();
    help->load(helpFile);
    m_help = std::move(help);
    // Clears the old search words, so topics of the new text are not marked with them.
    m_searched.clear();
    ui->lstTopics->clear();
    ui->lblFound->clear();
    ui->txtTopic->clear();
    FillContents();
}

// Headings of the first two levels are the chapters; a third-level heading belongs to the
// chapter before it.
void frmHelp::FillContents()
{
    // Silences currentItemChanged while the tree is rebuilt, so clearing and adding items shows no
    // topic.
    const QSignalBlocker quiet(ui->twContents);
    ui->twContents->clear();
    QTreeWidgetItem *chapter = nullptr;
    const QList<HelpText::Topic> &topics = m_help->topics();
    for (int topic = 0; topic < topics.size(); ++topic) {
        // A third-level heading before any chapter goes to the top level; levels 3, 1, 3 put the
        // first topic at the top with no children and the third under the second.
        auto *item = topics[topic].level < 3 || !chapter ? new QTreeWidgetItem(ui->twContents)
                                                         : new QTreeWidgetItem(chapter);
        item->setText(0, topics[topic].title);
        item->setData(0, TopicRole, topic);
        if (topics[topic].level < 3)
            chapter = item;
    }
    ui->twContents->expandAll();
}

void frmHelp::ShowWindow()
{
    // Clears only the minimised flag, so a maximised window comes back maximised.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void frmHelp::ShowTopic(int topic, const QStringList &highlighted)
{
    ui->txtTopic->setHtml(m_help->topicHtml(topic));
    HighlightWords(highlighted);
}

void frmHelp::HighlightWords(const QStringList &words)
{
    QList<QTextEdit::ExtraSelection> marks;
    QTextDocument *shown = ui->txtTopic->document();
    for (const QString &word : words) {
        const QRegularExpression pattern = HelpText::patternOf(word);
        // Each search starts after the previous match, so matches come in document order and none
        // twice.
        for (QTextCursor found = shown->find(pattern); !found.isNull(); found = shown->find(pattern, found)) {
            // The whole word the typed beginning was found in.
            found.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
            QTextEdit::ExtraSelection mark;
            mark.cursor = found;
            mark.format.setBackground(HighlightColour);
            marks.append(mark);
        }
    }
    ui->txtTopic->setExtraSelections(marks);
}

void frmHelp::twContents_ItemChanged(QTreeWidgetItem *item)
{
    // item can be null when no item is current.
    if (item)
        ShowTopic(item->data(0, TopicRole).toInt());
}

void frmHelp::cmdSearch_Click()
{
    ui->lstTopics->clear();
    m_searched = HelpText::wordsOf(ui->txtSearch->text());
    // With no words there is nothing to search, so the user is prompted instead.
    if (m_searched.isEmpty()) {
        ui->lblFound->setText(tr("Type one or more words, then choose List Topics."));
        ui->txtSearch->setFocus();
        return;
    }
    const QList<int> found = m_help->find(m_searched);
    if (found.isEmpty()) {
        ui->lblFound->setText(tr("No topic holds all of these words."));
        ui->txtSearch->setFocus();
        ui->txtSearch->selectAll();
        return;
    }
    ui->lblFound->setText(found.size() == 1 ? tr("1 topic found. Select one to show it.")
                                            : tr("%1 topics found. Select one to show it.").arg(found.size()));
    for (int topic : found) {
        auto *item = new QListWidgetItem(m_help->topics()[topic].title, ui->lstTopics);
        item->setData(TopicRole, topic);
    }
    // Selecting row 0 fires currentRowChanged, showing the first found topic with its words
    // marked.
    ui->lstTopics->setCurrentRow(0);
}

void frmHelp::lstTopics_RowChanged(int row)
{
    // row is -1 when no row is current, as after the list is cleared.
    if (row >= 0)
        ShowTopic(ui->lstTopics->item(row)->data(TopicRole).toInt(), m_searched);
}
