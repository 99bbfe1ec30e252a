#pragma once
// The incoming register as the detail tests open it: shown, listing the notes of every situation.

#include <memory>

#include "incoming/U_Nota_Entrada_Novo.h"
#include "platform/data/Query.h"

inline void AbreRegistroTodasSituacoes(std::unique_ptr<TF_Nota_Entrada_Novo>& registro) {
    registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
    F_Nota_Entrada_Novo = registro.get();
    registro->Show();
    data::Query& q = registro->Q_Nota_Entrada;
    q.Close();
    for (const char* p : {"ABERTA", "DIVERGENTE", "ADVERTENCIA", "CANCELADA", "DENEGADA", "AG_ANALISE", "ANALISADO",
                          "FECHADA"})
        q.ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("S"));
    q.Open();
}
