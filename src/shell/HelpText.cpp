/*
 * Loads one HTML help file into a QTextDocument and indexes it as topics. Each heading of levels 1
 * to 3 starts a topic, a range of character positions running to the next such heading or to the
 * end of the document. topicHtml and find cut those ranges out with a cursor. So load must run
 * before any topic index is used, and an index must be below topics().size().
 */
#include "shell/HelpText.h"

#include "platform/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <algorithm>

namespace {

// Headings below the third level are part of their topic, not topics of their own.
constexpr int DeepestTopicLevel = 3;

} // namespace

void HelpText::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(RuntimeError::FileNotFound,
                           QStringLiteral("The help file %1 cannot be opened.").arg(QDir::toNativeSeparators(path)));
    // The file is read as UTF-8 whatever the HTML declares; readTopics runs afterwards so that the
    // positions match the new content.
    m_document.setHtml(QString::fromUtf8(file.readAll()));
    readTopics();
}

void HelpText::readTopics()
{
    m_topics.clear();
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        // Level 0 is an ordinary paragraph, and levels 4 to 6 stay inside the topic before them.
        if (level < 1 || level > DeepestTopicLevel)
            continue;
        // A topic ends before the paragraph break that opens the next one.
        if (!m_topics.isEmpty())
            m_topics.last().end = block.position() - 1;
        m_topics.append({block.text().trimmed(), level, block.position(), 0});
    }
    if (!m_topics.isEmpty())
        m_topics.last().end = m_document.characterCount() - 1;
}

QTextCursor HelpText::selectionOf(int topic) const
{
    QTextCursor cursor(m_document.begin());
    cursor.setPosition(m_topics[topic].start);
    cursor.setPosition(m_topics[topic].end, QTextCursor::KeepAnchor);
    return cursor;
}

QString HelpText::topicHtml(int topic) const
{
    return QTextDocumentFragment(selectionOf(topic)).toHtml();
}

QString HelpText::topicText(int topic) const
{
    return selectionOf(topic).selectedText();
}

QList<int> HelpText::find(const QStringList &words) const
{
    QList<QRegularExpression> patterns;
    for (const QString &word : words)
        patterns.append(patternOf(word));
    QList<int> found;
    for (int topic = 0; topic < m_topics.size(); ++topic) {
        const QString text = topicText(topic);
        // With no words, all_of is true for every topic, so every topic is found.
        if (std::all_of(patterns.begin(), patterns.end(),
                        [&](const QRegularExpression &pattern) { return text.contains(pattern); }))
            found.append(topic);
    }
    return found;
}

QStringList HelpText::wordsOf(const QString &typed)
{
    static const QRegularExpression separators(QStringLiteral("\\W+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    // Each run of non-word characters splits the text and empty parts are dropped: "tax-rate 2%"
    // gives tax, rate and 2.
    return typed.split(separators, Qt::SkipEmptyParts);
}

QRegularExpression HelpText::patternOf(const QString &word)
{
    // Only the start of a word is anchored: "pay" matches "Payment" but not "repay"; escape makes
    // any punctuation in the word literal.
    return QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(word),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::UseUnicodePropertiesOption);
}
