// The choices of the results export filters, each list as read from its table.
#pragma once

#include "JsonOutput.h"
#include "RowMap.h"

#include <QList>

struct ExportFilters
{
    // class_id, class_name by class name.
    QList<RowMap> classes;
    // session_id, session_name by session id, newest first.
    QList<RowMap> sessions;
    // term_id, term_name by term id.
    QList<RowMap> terms;
    // dept_id, dept_name by department name.
    QList<RowMap> departments;

    // Keys in this order: classes, sessions, terms, departments.
    OrderedJson toJson() const;
};
