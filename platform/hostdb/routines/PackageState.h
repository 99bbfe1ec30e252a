#pragma once
// Session state of the core packages that the host and tests set or read directly: the keys the
// stand-ins keep in Connection::packageState, and helpers for the state that has no routine of its own.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace hostdb {
class Connection;
}

namespace hostdb::routines {

// VELDA.PKG_VELDA: the session's current company (SET_EMPRESA / GET_EMPRESA).
inline const QString kEmpresaAtual = QStringLiteral("VELDA.PKG_VELDA.EMPRESA");
// VELDA.PKG_VELDA: the rights of the current user on the screen being opened (GET_NO_INSERT and the
// others); 1 forbids, Null or 0 allows. The host sets them before it opens a screen.
inline const QString kNoInsert = QStringLiteral("VELDA.PKG_VELDA.NO_INSERT");
inline const QString kNoUpdate = QStringLiteral("VELDA.PKG_VELDA.NO_UPDATE");
inline const QString kNoDelete = QStringLiteral("VELDA.PKG_VELDA.NO_DELETE");
// VELDA.PKG_VELDA: the application user the session works for (SET_USUARIO), which the packages' audit
// columns take.
inline const QString kUsuarioAtual = QStringLiteral("VELDA.PKG_VELDA.USUARIO");
// VELDA.PKG_RPL: 1 while the replication mode is on.
inline const QString kReplicationMode = QStringLiteral("VELDA.PKG_RPL.REPLICATION_MODE");
// VELDA.PKG_RPL: the calls made, in order, as "ENABLE" / "DISABLE", followed by "@LINK" when called at
// a database link (a QStringList), so that the bracket on each side can be checked.
inline const QString kReplicationCalls = QStringLiteral("VELDA.PKG_RPL.CALLS");
// VELDA_FIS.PKG_INCONSISTENCIA_CONTABIL: inconsistencies found by the accounting integration and not
// yet written (a QVariantList of QVariantMap rows).
inline const QString kInconsistenciasPendentes =
    QStringLiteral("VELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.PENDENTES");

// VELDA_FIN.PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG: when true every call fails (tests).
inline const QString kFalhaHistoricoPlugBoleto = QStringLiteral("VELDA_FIN.PKG_HISTORICO_PLUGBOLETO.FALHA");

// VELDA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO: the company whose calls fail with ORA-20001 (tests).
inline const QString kFalhaDataFaturamento = QStringLiteral("VELDA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO.FALHA");

// VELDA_FRO.DESCRICAO_EQUIPAMENTO: the vehicle whose calls fail with ORA-20001 (tests).
inline const QString kFalhaDescricaoEquipamento = QStringLiteral("VELDA_FRO.DESCRICAO_EQUIPAMENTO.FALHA");

// VELDA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE: how many of its next calls fail before one succeeds (tests).
inline const QString kFalhasHistoricoCredito = QStringLiteral("VELDA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE.FALHAS");

// VELDA_VEN.PKG_SUPPLIER_PAY: the calls made, in order, as "OPERATION id" (a QStringList), and the
// notes the service refuses (ids, or "OPERATION id" for one operation only).
inline const QString kSupplierPayChamadas = QStringLiteral("VELDA_VEN.PKG_SUPPLIER_PAY.CHAMADAS");
inline const QString kSupplierPayRecusadas = QStringLiteral("VELDA_VEN.PKG_SUPPLIER_PAY.RECUSADAS");

// VELDA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA: the notes validated, in order (a QVariantList of keys), and the
// notes it refuses with ORA-20001 (a QVariantList of keys).
inline const QString kValidarNotaChamadas = QStringLiteral("VELDA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA.CHAMADAS");
inline const QString kValidarNotaRecusadas = QStringLiteral("VELDA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA.RECUSADAS");

// VELDA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_RESUMIDA: the notes whose summary it refuses with
// ORA-20001 (a QVariantList of keys).
inline const QString kTributacaoResumidaRecusadas =
    QStringLiteral("VELDA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_RESUMIDA.RECUSADAS");

// VELDA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR: the calls made, in order (a QVariantList of
// [note, title, due date] lists).
// VELDA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM, PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA and
// PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE: the notes each was called for, in order.
// A text here makes GERA_TRIBUTACAO_ITEM fail with it (ORA-20001) after it has replaced the lines.
inline const QString kFalhaGeraTributacaoItem = QStringLiteral("VELDA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM.FALHA");
inline const QString kGeraTributacaoItemChamadas =
    QStringLiteral("VELDA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM.CHAMADAS");
// VELDA_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC: each call's five arguments, a list per call.
inline const QString kAtualizarDistribuicaoFinancChamadas =
    QStringLiteral("VELDA_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC.CHAMADAS");
inline const QString kGeraItemEntradaChamadas = QStringLiteral("VELDA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA.CHAMADAS");
inline const QString kGeraCustoNotaFreteChamadas =
    QStringLiteral("VELDA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE.CHAMADAS");
inline const QString kGeraCustoTituloPagarChamadas =
    QStringLiteral("VELDA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR.CHAMADAS");
// VELDA_FIN.PKG_TITULO_PAGAR.ATUALIZAIMPOSTOTITULODATAPGTO: each call's [note, tax line, company], in order.
inline const QString kAtualizaImpostoTituloDataPgtoChamadas =
    QStringLiteral("VELDA_FIN.PKG_TITULO_PAGAR.ATUALIZAIMPOSTOTITULODATAPGTO.CHAMADAS");
// VELDA_PCP.PKG_ORDEM_TRANSFERENCIA.ATUALIZA_QTDE_CX_NOTA_ENTRADA: the notes it was called for, in order.
inline const QString kAtualizaQtdeCxNotaEntradaChamadas =
    QStringLiteral("VELDA_PCP.PKG_ORDEM_TRANSFERENCIA.ATUALIZA_QTDE_CX_NOTA_ENTRADA.CHAMADAS");
// VELDA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO: the session's incoming-invoice-register mark (Null
// until set).
inline const QString kNotaSuprimento = QStringLiteral("VELDA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO");

// VELDA_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO: the orders it was called for, in order, whichever
// session called it (the card checkout calls it on a connection of its own); tests clear it.
QStringList& chamadasAtualizaPercPreAutorizacao();

void setScreenRights(Connection& connection, const QVariant& noInsert, const QVariant& noUpdate,
                     const QVariant& noDelete);

// One inconsistency the accounting integration found; GRAVA_INCONSISTENCIA writes the pending ones
// into VELDA_FIS.INCONSISTENCIA_CONTABILIZACAO and ZERA_INCONSISTENCIA forgets them.
struct InconsistenciaContabil {
    QVariant codigoEmpresa;
    QDateTime data;
    QString chave;
    QString especie;
    QString documento;
    QString descricaoErro;
};
void addPendingInconsistency(Connection& connection, const InconsistenciaContabil& row);

}  // namespace hostdb::routines
