// The application's own indexes on school.db. A package need not carry any index, and
// the examination and results queries join exam_answers, questions and exam_subjects;
// these plain (non-unique) indexes keep those queries fast. They change no query's
// result, only how the engine finds the rows. Each is created with IF NOT EXISTS under
// a name starting with "kestrova_idx_", and only when its table and columns exist.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

namespace SupportingIndexes {

inline const QString namePrefix = QStringLiteral("kestrova_idx_");

struct IndexDefinition
{
    // The index is named namePrefix + name.
    QString name;
    QString table;
    QStringList columns;
};

// Every supporting index, in creation order.
const QList<IndexDefinition> &definitions();

// Creates the indexes whose table and columns exist, all in one transaction; answers the
// names of the indexes that were checked or created. Throws DatabaseError on failure
// (the transaction is then rolled back).
QStringList ensure(Database &database);

} // namespace SupportingIndexes
