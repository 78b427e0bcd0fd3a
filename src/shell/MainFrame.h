#pragma once

class QAction;
class QMdiArea;
class QString;

// What the windows below the main frame reach it for without knowing it: the workspace that holds
// the report viewers beside the entry window, and the items a user's rights enable. The main frame
// implements it and stands for the run while it lives, as the one MDI form of the program does.
class MainFrame
{
public:
    // The frame of the run: the last one made that still lives; null when there is none (a window
    // shown on its own).
    static MainFrame *current();

    virtual QMdiArea *workspace() const = 0;
    // The rights-controlled items, by their control names.
    virtual QAction *menuItem(const QString &name) const = 0;
    virtual QAction *toolbarButton(const QString &key) const = 0;

protected:
    MainFrame();
    virtual ~MainFrame();

    MainFrame(const MainFrame &) = delete;
    MainFrame &operator=(const MainFrame &) = delete;
};
