#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>

// The program's help: one HTML file in the program folder, read as a series of topics, one per
// heading of the first three levels, each running to the next such heading.
class HelpText
{
public:
    struct Topic
    {
        QString title;
        int level = 1;
        int start = 0;
        int end = 0;
    };

    // Reads the help file; raises "File not found" naming the file when it cannot be read.
    void load(const QString &path);

    const QList<Topic> &topics() const { return m_topics; }
    // The topic's part of the help, heading included, as HTML of its own.
    QString topicHtml(int topic) const;
    // The topics whose text holds every one of the words, each word found at the start of a
    // word of the text, in either case; in the order of the help.
    QList<int> find(const QStringList &words) const;

    // The words of what was typed into the search: letters and digits, other characters part them.
    static QStringList wordsOf(const QString &typed);
    // The pattern of one searched word inside a text.
    static QRegularExpression patternOf(const QString &word);

private:
    void readTopics();
    QTextCursor selectionOf(int topic) const;
    QString topicText(int topic) const;

    QTextDocument m_document;
    QList<Topic> m_topics;
};
