/*
 * Walks the source's fields and copies each value into the target's data field of that name;
 * target fields the source lacks are never visited.
 */
#include "platform/data/ReloadRecord.h"

#include "platform/data/Field.h"

namespace data {

void ReloadRecord(Dataset& target, const Dataset& source) {
    if (target.State() == dsEdit || target.State() == dsInsert)
        target.DatabaseError(QStringLiteral("O conjunto de dados está em edição ou inclusão"));
    if (!source.Active() || source.IsEmpty() || target.IsEmpty()) return;
    for (int i = 0; i < source.FieldCount(); ++i) {
        const Field* origem = source.Fields(i);
        Field* destino = target.FindField(origem->FieldName());
        // A lookup or calculated field of that name is skipped.
        if (destino && destino->FieldKind() == fkData) target.SetShownValue(*destino, origem->Value());
    }
}

}  // namespace data
