// "&Gerar Nota Entrada" of the XML inbox: the document's situation is asked of the tax authority, a
// delivered XML is stored, refused documents leave a red line, and an accepted one opens the
// third-generation import screen on its stored XML.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/factory/U_RetornoManager.h"
#include "incoming/xml/U_ConferenciaNFe.h"
#include "incoming/xml/U_LeitorXML.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/edocs/TspdCTe.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RichEdit.h"

namespace {

// Takes the one ticked, authorised inbox row from a fresh consult of its situation to the import
// screen. The XML passes through the database: when the reply delivers a document, it is inserted
// in MDE_XMLNFE, and the generation step later reads it back by key, so the consult has to come
// first. The generation records its key in chaveGeracao_ before the version check, which uses it
// to mark rejected rows. Refusals end as lines in the result panel, and vLimpaMemo tells the
// closing search whether the import screen was opened.
void Executa(const QString& sql, const std::initializer_list<std::pair<const char*, QVariant>>& valores) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(sql);
    for (const auto& [nome, valor] : valores) Q.ParamByName(QLatin1String(nome))->SetValue(valor);
    Q.ExecSQL();
    // Each call commits on its own, so an XML stored during the consult stays stored even when the
    // document is refused a moment later.
    Data_Base().CommitAtOnce();
}

// The number identifies the company in the distribution query for an NF-e; the CT-e consult goes
// by key alone and does not need it.
QString CnpjEmpresa(int empresa) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral("SELECT VELDA.SO_NUMERO(CGC) CNPJ FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa"));
    Q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(empresa);
    Q.Open();
    return Q.FieldByName(QStringLiteral("CNPJ"))->AsString();
}

// The consult's outcome read into the reply record; a delivered document is stored on the way.
QString ConsultaSituacao(edocs::TspdComponenteConfiguravel& componente, const QString& resposta,
                         TRetornoManager& retorno, const std::function<void(const QString&)>& armazena) {
    // The reply is read into retorno, which belongs to the caller: its descricaoSituacao is the
    // text shown when the document turns out not to be authorised.
    LeSituacaoNFeDistribuicao(resposta, retorno);
    // 138 is the reply that carries a zipped document. The document is unpacked and read in its
    // turn, so the situation then comes from the document and not from the envelope around it.
    if (retorno.situacao == QLatin1String("138")) {
        const QString xml = componente.DescompactarXMLZip(ExtraiDocZipDistDFe(resposta));
        // A new record, so that nothing read from the envelope, the 138 included, survives into
        // the reading of the document.
        retorno = TRetornoManager();
        LeSituacaoNFeDistribuicao(xml, retorno);
        armazena(xml);
    }
    // 653 is replaced by 3 before the conversion, so SituacaoPorCodigoRetorno receives 3 and the
    // rest of the path knows nothing of 653.
    if (retorno.situacao == QLatin1String("653")) retorno.situacao = QStringLiteral("3");
    bool ok = false;
    const int codigo = retorno.situacao.toInt(&ok);
    // An empty or non-numeric situation stops here with an exception instead of being taken for a
    // code; the import does not go on without a readable answer.
    if (!ok) throw rtl::EConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(retorno.situacao));
    return TF_Nota_Entrada_Novo::DescricaoSituacaoSefaz(SituacaoPorCodigoRetorno(codigo).toUpper());
}

}  // namespace

// Only "A" leads to an authorised document. Whatever is neither "A" nor "C", an empty letter
// included, becomes "DENEGADA", so an unknown situation is refused. The letter must come in upper
// case, which ConsultaSituacao sees to.
QString TF_Nota_Entrada_Novo::DescricaoSituacaoSefaz(const QString& letra) {
    if (letra == QLatin1String("A")) return QStringLiteral("AUTORIZADA");
    if (letra == QLatin1String("C")) return QStringLiteral("CANCELADA");
    return QStringLiteral("DENEGADA");
}

int TF_Nota_Entrada_Novo::ContaSelecionadasAutorizadas() {
    if (!Q_ImportaXML.Active() || Q_ImportaXML.IsEmpty()) return 0;
    int n = 0;
    // Counting walks the dataset itself, so the current record is noted first and put back
    // afterwards, with the controls disabled so that the grid does not follow the walk.
    const int registro = Q_ImportaXML.RecNo();
    Q_ImportaXML.DisableControls();
    for (Q_ImportaXML.First(); !Q_ImportaXML.Eof(); Q_ImportaXML.Next())
        if (Q_ImportaXML.FieldByName(QStringLiteral("Check"))->AsInteger() == 1 &&
            Q_ImportaXML.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("AUTORIZADA"))
            ++n;
    Q_ImportaXML.SetRecNo(registro);
    Q_ImportaXML.EnableControls();
    return n;
}

void TF_Nota_Entrada_Novo::b_importa_notaClick(ui::Component& sender) {
    // Only authorised rows count: with three rows ticked of which one is "AUTORIZADA", n is 1 and
    // that row is used. Zero covers no tick at all, ticks on other situations, and an empty or
    // closed list.
    const int n = ContaSelecionadasAutorizadas();
    if (n == 0) {
        AdicionaResultado(QStringLiteral("Nenhuma nota foi selecionada para gerar a entrada!"), ui::clRed);
        return;
    }
    if (n > 1) {
        const QString texto = QStringLiteral("Não é permitido selecionar mais que 1 nota simultaneamente!");
        AdicionaResultado(texto, ui::clRed);
        ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
        return;
    }
    // Whatever transaction is still open is committed before the consult starts, because the
    // statements below commit one by one.
    if (Data_Base().InTransaction()) Data_Base().Commit();
    // Cleared only after both checks above, so a refused click adds its line below the earlier
    // results instead of wiping them.
    redtResultado->Clear();
    // The one authorised row ticked.
    for (Q_ImportaXML.First(); !Q_ImportaXML.Eof(); Q_ImportaXML.Next())
        if (Q_ImportaXML.FieldByName(QStringLiteral("Check"))->AsInteger() == 1 &&
            Q_ImportaXML.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("AUTORIZADA"))
            break;
    // With n equal to 1 the loop always stops on a row, and the dataset now stands on it. The
    // values are copied here because the search at the end of the method loads the list again.
    const QString chave = Q_ImportaXML.FieldByName(QStringLiteral("CHAVE"))->AsString();
    const QString evento = Q_ImportaXML.FieldByName(QStringLiteral("EVENTO"))->AsString();
    const QString especie = Q_ImportaXML.FieldByName(QStringLiteral("ESPECIE"))->AsString();
    const QVariant id = Q_ImportaXML.FieldByName(QStringLiteral("ID_MDECONSULTARETORNO"))->Value();
    const int empresa = EmpresaSelecionada();
    // Runs only when the consult delivered a document. Without a delivery, the generation depends
    // on an XML stored for this key earlier. The lambda captures by reference and must not outlive
    // this method.
    auto armazena = [&](const QString& xml) {
        Executa(QStringLiteral("INSERT INTO VELDA_FIS.MDE_XMLNFE (CHAVE, ID_MDECONSULTARETORNO, TIPO_CONSULTA, "
                               "ARQUIVO_XML) VALUES (:chave, :id, :tipo, :xml)"),
                {{"chave", chave}, {"id", id}, {"tipo", especie.toUpper()}, {"xml", xml}});
        // The inbox row is marked as acknowledged, downloaded and exported together with the
        // stored XML; the row is found by its id and not by its key.
        Executa(QStringLiteral("UPDATE VELDA_FIS.MDE_CONSULTARETORNO SET CIENCIAOPERACAO_CONFIRMADA = 'S', "
                               "XML_DOWNLOAD = 'S', XML_EXPORTADO = 'S' WHERE ID_MDECONSULTARETORNO = :id"),
                {{"id", id}});
    };
    TRetornoManager retorno;
    QString situacao;
    // The comparison is exact: "NFE" takes this path, and any other kind is consulted as a CT-e.
    if (especie == QLatin1String("NFE")) {
        std::unique_ptr<edocs::TspdNFe> nfe(CriaComponenteNFe(empresa));
        AdicionaResultado(QStringLiteral("Consultando situação da NFe na Sefaz."), ui::clBlack);
        // The first two digits of an access key are the code of the issuer's state, so a key
        // beginning with 35 sends "35".
        const QString resposta = nfe->ConsultarDistribuicaoDFeChave(chave.left(2), CnpjEmpresa(empresa), chave);
        situacao = ConsultaSituacao(*nfe, resposta, retorno, armazena);
    } else {
        std::unique_ptr<edocs::TspdCTe> cte(CriaComponenteCTe(empresa));
        AdicionaResultado(QStringLiteral("Consultando situação do CTe na Sefaz."), ui::clBlack);
        const QString resposta = cte->ConsultarCT(chave);
        situacao = ConsultaSituacao(*cte, resposta, retorno, armazena);
    }
    // Refused until proven otherwise: the refusing branches only write their line, and the
    // generation branch alone can turn this to false.
    bool recusada = true;
    if (situacao.contains(QLatin1String("CANCELADA"))) {
        // The cancellation is also written to the inbox row, so it outlasts this click; the other
        // refusals only leave a line in the panel.
        Executa(QStringLiteral("UPDATE VELDA_FIS.MDE_CONSULTARETORNO SET SITUACAO_NFE = 'CANCELADA' "
                               "WHERE ID_MDECONSULTARETORNO = :id"),
                {{"id", id}});
        AdicionaResultado((especie == QLatin1String("CTE")
                               ? QStringLiteral("Esse CTe foi cancelado na SEFAZ! Chave de acesso: ")
                               : QStringLiteral("Essa NFe foi cancelada na SEFAZ! Chave de acesso: ")) +
                              chave,
                          ui::clRed);
    } else if (!situacao.contains(QLatin1String("AUTORIZADA"))) {
        AdicionaResultado(retorno.descricaoSituacao, ui::clRed);
    } else if (QStringList{"3", "4", "DO", "OR", "X"}.contains(evento)) {
        // The event is the one the inbox row held before the consult, and it may be recorded as a
        // number or as letters, so the list has both forms. An authorised document is still
        // refused when the company has rejected the operation.
        AdicionaResultado(QStringLiteral("Não é permitido gerar entrada quando o evento do Manifesto é "
                                         "\"Desconhecimento da Operação\", \"Operação não realizada\" ou "
                                         "\"Desacordo(CTe)\"! Chave de acesso: ") +
                              chave,
                          ui::clRed);
    } else {
        // A document that could not be opened keeps its message as a refusal does.
        recusada = !GeraNotaEntradaXmlArmazenado(empresa, chave, especie);
    }
    // False after a refusal, so the search below leaves the red line in place; true once the
    // import screen has been shown.
    vLimpaMemo = !recusada;
    // Puts vLimpaMemo back to true when the method is left, also when the search raises, so that
    // later searches do not inherit the false.
    struct Volta {
        bool& v;
        ~Volta() { v = true; }
    } volta{vLimpaMemo};
    btnLocalizaClick(&sender);
}

QString TF_Nota_Entrada_Novo::VersaoXmlArmazenado(const QString& xml, const QString& especie) {
    if (especie == QLatin1String("NFE")) {
        // The NF-e version is found by searching the text, not by parsing it. 2.00 wins at once;
        // after that the later test overwrites the earlier, so a text with both 3.10 and 4.00
        // gives "4.00". With none of the three the result is empty, which the callers refuse.
        if (xml.contains(QLatin1String("versao=\"2.00\""))) return QStringLiteral("2.00");
        QString versao;
        if (xml.contains(QLatin1String("versao=\"3.10\""))) versao = QStringLiteral("3.10");
        if (xml.contains(QLatin1String("versao=\"4.00\""))) versao = QStringLiteral("4.00");
        return versao;
    }
    TDocumentoXML doc;
    doc.Carrega(xml);
    if (doc.Raiz().Nome() == QLatin1String("GTVeProc")) {
        AdicionaResultado(QStringLiteral("Erro ao importar XML - Tipo GTVe!"), ui::clRed);
        // The update goes by key, so it reaches every inbox row with that key. It relies on
        // chaveGeracao_, which GeraNotaEntradaXmlArmazenado sets before it asks for the version.
        Executa(QStringLiteral("UPDATE VELDA_FIS.MDE_CONSULTARETORNO SET SITUACAO_NFE = 'GTVe', "
                               "ARQUIVO_XML_INVALIDO = 'S', IGNORAR_IMPORTACAO = 1 WHERE CHAVE = :chave"),
                {{"chave", chaveGeracao_}});
        AdicionaResultado(
            QStringLiteral("Chave de Acesso Removida da Listagem, Clique no botão Localizar para atualizar!"),
            ui::clBlack);
        // The abort leaves the whole click, so the closing search of b_importa_notaClick does not
        // run; this is why the line above asks the user to search again.
        rtl::Abort();
    }
    // A root of <cteProc versao="4.00"> gives "4.00"; any other root gives an empty version, which
    // the callers refuse.
    return doc.Raiz().Nome() == QLatin1String("cteProc") ? doc.Raiz().Atributo(QStringLiteral("versao")) : QString();
}

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* TF_Nota_Entrada_Novo::PreparaImportacaoCTe(const QString& xml,
                                                                                   const QString& especie) {
    const QString versao = VersaoXmlArmazenado(xml, especie);
    if (versao != QLatin1String("4.00") && versao != QLatin1String("3.00")) {
        AdicionaResultado(QStringLiteral("Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe!"),
                          ui::clRed);
        return nullptr;
    }
    // Held by a unique_ptr until the document is processed, so an exception from ExecutaWS frees
    // the screen; release then hands it to the caller.
    auto tela = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(this);
    tela->XMLDocument1.SetActive(false);
    tela->XMLDocument1.XML.clear();
    tela->XMLDocument1.XML.append(xml);
    tela->ExecutaWS(especie);
    return tela.release();
}

bool TF_Nota_Entrada_Novo::GeraNotaEntradaXmlArmazenado(int empresa, const QString& chave, const QString& especie) {
    chaveGeracao_ = chave.trimmed();
    Q_ParametrosEDoc.Close();
    // Closed and opened again so that the state is read afresh for this generation and not kept
    // from an earlier company.
    Q_ParametrosEDoc.Open();
    const QString uf = Q_ParametrosEDoc.FieldByName(QStringLiteral("UF"))->AsString();
    // Declared outside the try because the screen must live until ShowModal; each early return
    // below destroys it unseen.
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> tela;
    QString xml;
    const QString versaoNFe =
        QStringLiteral("Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! Chave de Acesso: ") +
        chave;
    try {
        data::Query Q(&Data_Base());
        Q.SQL().SetText(QStringLiteral("SELECT ARQUIVO_XML FROM VELDA_FIS.MDE_XMLNFE WHERE CHAVE = :chave"));
        Q.ParamByName(QStringLiteral("chave"))->SetAsString(chave.trimmed());
        Q.Open();
        if (Q.IsEmpty()) {
            AdicionaResultado(QStringLiteral("Erro ao importar XML da Chave de Acesso: ") + chave +
                                  QStringLiteral(" não encontrada!"),
                              ui::clRed);
            return false;
        }
        xml = Q.FieldByName(QStringLiteral("ARQUIVO_XML"))->AsString();
        if (especie == QLatin1String("CTE")) {
            tela.reset(PreparaImportacaoCTe(xml, especie));
            // No line is added here: PreparaImportacaoCTe has already written the reason for the
            // null.
            if (!tela) return false;
        } else {
            if (VersaoXmlArmazenado(xml, QStringLiteral("NFE")) != QLatin1String("4.00")) {
                AdicionaResultado(versaoNFe, ui::clRed);
                return false;
            }
            // The document as its issuer signed it, before the screen is made of it.
            ConfereDocumentoNFe(xml);
            tela = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(this);
            // For an NF-e, company, state and key are in place before ExecutaWS processes the
            // document.
            tela->CodigoEmpresa = empresa;
            tela->UfEmpresa = uf;
            tela->nChaveAcesso = chave;
            tela->XMLDocument1.SetActive(false);
            tela->XMLDocument1.XML.clear();
            tela->XMLDocument1.XML.append(xml);
            tela->ExecutaWS(QStringLiteral("NFE"));
        }
    } catch (const rtl::EAbort&) {
        // Handled ahead of the general case so that the silent abort of a GTVe document is not
        // reported a second time as an import error.
        throw;
    } catch (const rtl::Exception& e) {
        // Other library exceptions from reading, checking or loading the document end as one red
        // line with the key, and the caller treats the false as a refusal.
        AdicionaResultado(QStringLiteral("Erro ao importar XML: ") + e.Message() + QStringLiteral(" - Chave de Acesso: ") +
                              chave,
                          ui::clRed);
        return false;
    }
    if (especie == QLatin1String("NFE")) {
        // A note counts as a duplicate only within the same company; the same key entered for
        // another company does not stop this one.
        data::Query Q_ConsultaNota(&Data_Base());
        Q_ConsultaNota.SQL().SetText(
            QStringLiteral("SELECT NOTA_ENTRADA, DATA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA\n"
                           " WHERE CODIGO_EMPRESA = :empresa AND CHAVE_ACESSO_NFE = :chave"));
        Q_ConsultaNota.ParamByName(QStringLiteral("empresa"))->SetAsInteger(empresa);
        Q_ConsultaNota.ParamByName(QStringLiteral("chave"))->SetAsString(chave);
        Q_ConsultaNota.Open();
        if (!Q_ConsultaNota.IsEmpty()) {
            AdicionaResultado(
                QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\n\r\n"
                               "Documento: ") +
                    Q_ConsultaNota.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString() +
                    QStringLiteral("\r\nData de Entrada: ") +
                    Q_ConsultaNota.FieldByName(QStringLiteral("DATA_ENTRADA"))->AsString() +
                    QStringLiteral("\r\nChave de Acesso: ") + chave,
                ui::clRed);
            return false;
        }
        data::Query Q(&Data_Base());
        Q.SQL().SetText(QStringLiteral("SELECT F.CODIGO_FORNECEDOR FROM VELDA_MAT.FORNECEDOR F, VELDA_VEN.ENTIDADE E\n"
                                       " WHERE E.ID_ENTIDADE = F.ID_ENTIDADE AND E.CPF_CNPJ = :cnpj"));
        // The issuer's number is taken from the screen, so this lookup has to come after
        // ExecutaWS. An issuer without a supplier record stops the import before the screen is
        // shown.
        Q.ParamByName(QStringLiteral("cnpj"))->SetAsString(tela->CNPJEmitente);
        Q.Open();
        if (Q.IsEmpty()) {
            AdicionaResultado(QStringLiteral("Fornecedor não cadastrado! Chave de Acesso: ") + chave, ui::clRed);
            return false;
        }
        tela->codigo_fornecedor = Q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat();
    }
    const QString versao = VersaoXmlArmazenado(xml, especie);
    // An NF-e is accepted in 4.00 only, a CT-e in 3.00 or 4.00.
    const bool aceita = especie == QLatin1String("NFE")
                            ? versao == QLatin1String("4.00")
                            : (versao == QLatin1String("3.00") || versao == QLatin1String("4.00"));
    if (!aceita) {
        AdicionaResultado(versaoNFe, ui::clRed);
        return false;
    }
    tela->CodigoEmpresa = empresa;
    tela->nChaveAcesso = chave;
    tela->nEspecie = especie;
    tela->ShowModal();
    // True means that the screen was shown and closed, not that the user saved a note in it.
    return true;
}
