#pragma once
// Reply records of the electronic fiscal documents and their readers: whatever answered (a consult line
// of the document manager or the authority's reply XML handed back by a fiscal component), one
// TRetornoManager comes out, with the document situation letter stored in the SITUACAO columns:
// D typed or rejected, P in processing, A authorised, C cancelled, G denied, E closed (MDF-e),
// X marked after status 656.

#include <QString>
#include <QStringList>
#include <QDateTime>
#include <vector>

struct TRetornoManager {
    double id_documento = 0;
    QString recibo;
    QString protocolo;
    QString chaveAcesso;
    QString digitoChaveAcesso;
    QString formaEmissao;
    QString modeloDocumento;
    QString codigoRetorno;
    QString descricaoRetorno;
    QString situacao;
    QString descricaoSituacao;
    QString eMailEnviado;
    QString destinatariosEmail;
    QString descricaoFormaEmissao;
    QString dataCancelamento;
    QString dataAutorizacao;
    QString numero_documento;
    QString serie_documento;
    QString protocoloCancelamento;
    QString xmlDestinatario;
    QString dataEncerramento;
    QString protocoloEncerramento;
    QString retorno_completo;
    bool EPEC = false;
    QStringList XML;
};

using TArrayRetornoSefaz = std::vector<TRetornoManager>;

struct TRetornoRecibo {
    QString nRec;
    QString cStat;
    QString xMotivo;
    QString cUF;  // part of the record; no reader fills it
    QString dhRecbto;
    TArrayRetornoSefaz protNFe;
};

// The situation letter of an authority status code; codes outside the table give "D".
QString SituacaoPorCodigoRetorno(int codigo);
// The situation letter of an event's status code: 135 (registered and linked) "A", any other "P".
QString SituacaoEventoPorCodigoRetorno(int codigo);
// "yyyy-mm-ddThh:mm:ss..." to "dd/mm/yyyy hh:mm:ss".
QString ConverteDataHoraSefaz(const QString& dataHora);
// "yyyy-mm-ddThh:mm:ss" followed by the time-zone suffix when there is one.
QString FormataDataHoraSefaz(const QString& fusoHorario, const QDateTime& dataHora);
// The text between the opening marker (given without its ">") and the first closing marker after it;
// empty when the opening marker does not occur.
QString RetornaValorEntreTags(const QString& texto, const QString& tagAbertura, const QString& tagFechamento);

// Readers of the authority's reply XML. A text without a document element leaves the record as it was;
// a text that is not well-formed XML raises.
void LeRetornoStatusServico(const QString& xml, TRetornoManager& retorno);
void LeRetornoEnvio(const QString& xml, TRetornoManager& retorno);
void LeRetornoEvento(const QString& xml, TRetornoManager& retorno);
void LeRetornoConsultaSituacao(const QString& xml, TRetornoManager& retorno);
void LeRetornoEventoCancelamento(const QString& xml, TRetornoManager& retorno);
void LeRetornoInutilizacao(const QString& xml, TRetornoManager& retorno);
void LeSituacaoNFeDistribuicao(const QString& xml, TRetornoManager& retorno);
void LeRetornoConsultaRecibo(const QString& xml, int quantidadeNotas, TRetornoRecibo& retorno);
// The docZip text of a DF-e distribution reply (still encoded); empty when the first document is not one.
QString ExtraiDocZipDistDFe(const QString& xml);
