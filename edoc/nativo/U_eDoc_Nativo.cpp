#include "edoc/nativo/U_eDoc_Nativo.h"

#include "platform/rtl/Exceptions.h"

std::function<TRetornoManager(const QString&, const QString&, const QString&, int, int, const QString&, const QString&)>
    TF_eDoc_Nativo::RespostaInutilizacao;

TF_eDoc_Nativo::TF_eDoc_Nativo(ui::Component* owner) : TF_eDoc(owner) {
    setObjectName(QStringLiteral("F_eDoc_Nativo"));
}

TRetornoManager TF_eDoc_Nativo::InutilizarNFe(const QString& ano, const QString& cnpj, const QString& justificativa,
                                              int numeroFinal, int numeroInicial, const QString& serie,
                                              const QString& modelo) {
    if (!RespostaInutilizacao)
        throw edocs::EspdNFe(QStringLiteral("Componente NFe não configurado para inutilização."));
    return RespostaInutilizacao(ano, cnpj, justificativa, numeroFinal, numeroInicial, serie, modelo);
}
