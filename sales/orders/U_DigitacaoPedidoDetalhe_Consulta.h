#pragma once
// Small reading helpers the order detail's units share: a query of the library's session opened with
// bound values, and what counts as an empty field.

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

#include "core/U_DataModule_Library.h"
#include "platform/data/Query.h"

namespace pedido_detalhe {

// A current link of a client to a representative: neither excluded by date nor by user.
inline const char* const kVinculoAtual = "CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL";

using Binds = std::initializer_list<std::pair<const char*, QVariant>>;

inline std::unique_ptr<data::Query> abreConsulta(const QString& sql, Binds binds) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    for (const auto& [nome, valor] : binds) Q->ParamByName(QLatin1String(nome))->SetValue(valor);
    Q->Open();
    return Q;
}

inline bool vazio(const QVariant& v) {
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

}  // namespace pedido_detalhe
