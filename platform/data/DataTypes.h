#pragma once
// Types shared by the dataset classes, with the classic names the screens are written with.

#include <QVariant>
#include <vector>

namespace data {

enum TFieldType {
    ftUnknown,
    ftString,
    ftFixedChar,
    ftWideString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftLargeint,
    ftAutoInc,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBlob,
    ftMemo,
    ftGraphic,
};

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc };

enum TProviderFlag { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4, pfHidden = 8 };
using TProviderFlags = unsigned;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields, dsFilter };

enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum TUpdateKind { ukModify, ukInsert, ukDelete };

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;

enum TFilterOption { foCaseInsensitive = 1, foNoPartialCompare = 2 };
using TFilterOptions = unsigned;

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

// What a data link hears from its dataset.
enum TDataEvent {
    deFieldChange,      // one field of the current record changed
    deRecordChange,     // the current record changed as a whole (edit began, cancel, post)
    deDataSetChange,    // rows changed (open, refresh, filter, insert, delete, post)
    deDataSetScroll,    // the current record moved
    deLayoutChange,     // fields were added or removed
    deUpdateRecord,     // controls must write their pending text into the fields (before post)
    deUpdateState,      // the dataset's state changed
    deCheckBrowseMode,  // the dataset leaves edit or insert mode
    deFocusControl,     // a field asks for its control to take the focus
};

bool IsNumericType(TFieldType type);
bool IsTextType(TFieldType type);
bool IsDateTimeType(TFieldType type);
bool IsBlobType(TFieldType type);

// A value as the classic currency type holds it: a fixed-point number of ten-thousandths, the
// fifth decimal rounded to the nearest (ties to even, as the conversion of a float does):
// 1.23456 is 1.2346, 0.1 + 0.2 is 0.3.
double CurrencyValue(double value);

// A place in a dataset: the record it names, as long as the record exists. A null bookmark names
// nothing (what GetBookmark returns on an empty or closed dataset).
struct TBookmark {
    qint64 id = -1;
    int hint = -1;  // position where it was taken; the record is looked for there first
    bool IsNull() const { return id < 0; }
    explicit operator bool() const { return id >= 0; }
    bool operator==(const TBookmark& o) const { return id == o.id; }
};

}  // namespace data
