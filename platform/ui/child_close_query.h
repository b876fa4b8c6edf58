// What a child window of the main window that holds the user's edits
// answers before it is closed: whether it may close (it may ask the user
// to save, or refuse) and what it does just before.  The main window asks
// the active child through this interface when it closes its children.
#pragma once

class ChildCloseQuery
{
public:
    virtual ~ChildCloseQuery() = default;
    // False keeps the window, and with it the open database, open.
    virtual bool BeforeCloseQuery() = 0;
    virtual void BeforeClose() = 0;
};
