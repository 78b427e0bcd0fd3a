#pragma once

#include "shell/HelpText.h"

#include <QWidget>
#include <memory>

namespace Ui { class frmHelp; }
class QTreeWidgetItem;

// The help window: the help's topics in a contents tree and a search that lists the topics
// holding every typed word; the chosen topic is shown beside them. A window of its own beside the
// main frame, not modal.
class frmHelp : public QWidget
{
    Q_OBJECT
public:
    explicit frmHelp(QWidget *parent = nullptr);
    ~frmHelp() override;

    // Each reads the help file afresh and shows the window; a file that cannot be read raises
    // "File not found" and leaves the window as it was.
    void ShowContents(const QString &helpFile);
    void ShowSearch(const QString &helpFile);

private:
    void LoadHelp(const QString &helpFile);
    void FillContents();
    void ShowWindow();
    void ShowTopic(int topic, const QStringList &highlighted = {});
    void HighlightWords(const QStringList &words);
    void twContents_ItemChanged(QTreeWidgetItem *item);
    void cmdSearch_Click();
    void lstTopics_RowChanged(int row);

    std::unique_ptr<Ui::frmHelp> ui;
    std::unique_ptr<HelpText> m_help;
    // The words of the last search, highlighted in the topics it found.
    QStringList m_searched;
};
