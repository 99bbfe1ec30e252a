#include "fiscalnotes/register/U_PesquisaGlobalXE.h"

TF_PesquisaGlobalXE* F_PesquisaGlobalXE = nullptr;

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(ui::Component* owner)
    : TF_PesquisaGlobal5(owner, QStringLiteral("F_PesquisaGlobalXE")) {
    SetCaption(QStringLiteral("Pesquisa "));
    cdsMain = Query;
}

QVariant TF_PesquisaGlobalXE::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style, const QString& OrderField) {
    QVariant resultado;
    TF_PesquisaGlobal5::Open(SQL, ResultField, resultado, OrderField, Style, DefaultOperator, DefaultField);
    return resultado;
}
