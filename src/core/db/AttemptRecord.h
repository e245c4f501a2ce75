// The attempt of one student at one examination and assessment type, as
// LocalDB::getOrCreateAttempt finds or creates it.
#pragma once

#include "RowMap.h"

struct AttemptRecord
{
    // True when the attempt was already submitted (its `submitted` reads as 1).
    bool submitted = false;
    // The attempt row: id, user_id, exam_id, assessment_type, start_time, remaining_time,
    // submitted (and submitted_at when it was read from the table).
    RowMap attempt;
};
