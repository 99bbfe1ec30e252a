#pragma once
// The inbox the demo's document manager and XML store serve: every NF-e file (nfeProc or a bare NFe)
// put into the inbox folder stands for a document the authority's national distribution knows. As the
// distribution hands a company its documents, each file goes to the inbox of the companies whose CNPJ it
// is addressed to (VELDA_FIS.MDE_CONSULTARETORNO, as the installation's distribution process writes it);
// the NF-e component's answers for its keys (the recipient's manifest and the distribution's query by key)
// are written beside the component's settings, so that the inbox screen manifests and imports it as any
// other document.
//
//   const auto documentos = services::LeCaixaEntradaNFe(services::PastaCaixaEntradaNFe());
//   services::DistribuiCaixaEntradaNFe(conexao, documentos);       // the inbox rows
//   services::PublicaRespostasCaixaNFe("bin/nfeConfig.ini", documentos, outrasChaves);

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace hostdb {
class Connection;
}

namespace services {

// One NF-e of the inbox folder, as its file gives it.
struct DocumentoCaixa {
    QString arquivo;  // the file's path
    QString chave, serie, situacao;  // situacao: "AUTORIZADA", or "CANCELADA" for a protocol of cancellation
    int nnf = 0;
    QDateTime dhEmi;  // the emission's wall-clock time as the file writes it
    double valorTotal = 0;
    QString cnpjEmitente, nomeEmitente, ufEmitente, cnpjDestinatario, nomeDestinatario, ufDestinatario;
    QString xml;  // the file's text
};

// The inbox folder: CORVANA_CAIXA_ENTRADA_NFE, else [XmlStore] PastaCaixaEntrada of the ini file given
// (the host's corvana.ini), else the demo's folder (demo/caixa-nfe of the database scripts).
QString PastaCaixaEntradaNFe(const QString& configuracaoHost = QString());

// The NF-e files of the folder (*.xml), in name order; a file that is not an NF-e, or has no 44-digit
// key, is left out.
QList<DocumentoCaixa> LeCaixaEntradaNFe(const QString& pasta);

// The XML of the inbox document of that key (the folder of PastaCaixaEntradaNFe), senaoHouver when none.
// The folder given, when one is.
QString XmlCaixaEntradaNFe(const QString& chave, const QString& senaoHouver = QString(), const QString& pasta = QString());

// Hands each company the documents addressed to its CNPJ: one inbox row per company and key not yet
// there, pending (no acknowledgement, XML not downloaded), committed. The number of rows written.
int DistribuiCaixaEntradaNFe(hostdb::Connection& conexao, const QList<DocumentoCaixa>& documentos);

// The authority's acceptance of a recipient's manifest of the key ("135", registered) and the
// distribution's reply to the query by key ("138", the document compressed in its docZip).
QString RespostaManifestoCaixa(const QString& chave);
QString RespostaDistribuicaoCaixa(const DocumentoCaixa& documento);

// Writes into the NF-e component's settings file the reply of the manifest of every key of the inbox
// documents and of outrasChaves (the installation's inbox rows the authority knows) and the distribution's
// reply of every inbox document; the reply files go to the folder "caixa" beside it. The file's other
// sections and keys are kept.
void PublicaRespostasCaixaNFe(const QString& nfeConfigIni, const QList<DocumentoCaixa>& documentos,
                              const QStringList& outrasChaves = {});

// The NF-e keys of the installation's inbox rows (every company).
QStringList ChavesCaixaEntrada(hostdb::Connection& conexao);

}  // namespace services
