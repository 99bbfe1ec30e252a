// The authorised CT-e of a load entered as incoming invoices: registered among the received documents,
// then imported unattended through the supplier-XML import screen of their layout.

#include <QDomDocument>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/xml/U_RegraImpostoEntrada.h"
#include "logistics/freight/U_MultiCTe.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Editors.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The pointer form of dynamic_cast gives null for other exception types, which then fall back to
// what() read as UTF-8.
QString Texto(const std::exception& e) {
    if (const auto* r = dynamic_cast<const rtl::Exception*>(&e)) return r->Message();
    return QString::fromUtf8(e.what());
}

QString Campo(data::Dataset& d, const char* nome) {
    return d.FieldByName(QString::fromLatin1(nome))->AsString();
}

// A check of the configuration failed: the whole resolve operation ends.
struct FimImportacao {};

}  // namespace

// Stores the message on the item with this protocol and commits at once, so it does not depend on
// how the import goes on. An empty message is written as NULL, which is how an earlier error is
// cleared. A null protocol matches no row, and the update then changes nothing without raising an
// error.
void TF_MultiCTe::GravaLogErroMultiCTE(const QVariant& FProtocoloIntegracao, const QString& FMessage) {
    data::Query q(&Data_Base(), QStringLiteral("Q_LogErroMultiCTe"));
    q.SQL().SetText(
        QStringLiteral("UPDATE VELDA_VEN.ITEM_MULTICTE SET CTE_LOG_ERROS = :CTE_LOG_ERROS WHERE "
                       "PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO"));
    q.ParamByName(QStringLiteral("CTE_LOG_ERROS"))
        ->SetValue(FMessage.isEmpty() ? QVariant() : QVariant(FMessage));
    q.ParamByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->SetValue(FProtocoloIntegracao);
    q.ExecSQL();
    Data_Base().CommitAtOnce();
}

// Serves as the application's exception handler while an import runs. It takes the protocol from
// the current row of Q_NotasFiscais, so that dataset must stay on the note being imported.
void TF_MultiCTe::NotificarErroMultiCTE(const std::exception& E) {
    GravaLogErroMultiCTE(Q_NotasFiscais.FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->Value(),
                         Texto(E));
}

// Reads the versao attribute of the root element. Unreadable XML and a missing attribute both give
// an empty string, which the callers treat like any version other than 3.00 and 4.00. The second
// parameter is not used.
QString TF_MultiCTe::VersaoXML(const QStringList& texto, const QString&) {
    QDomDocument doc;
    if (!doc.setContent(texto.join(QLatin1Char('\n')))) return {};
    return doc.documentElement().attribute(QStringLiteral("versao"));
}

// Picks the import screen by layout: 3.00 and 4.00 go to the V3 screen, anything else, an empty
// version included, to the V2 one. The XML is assigned before ExecutaWS runs on it. The screen is
// created with this one as its owner and returned without being shown.
ui::Form* TF_MultiCTe::PreparaDeParaXML(const QStringList& texto, const QString& especie) {
    const QString versao = VersaoXML(texto, especie);
    if (versao == QLatin1String("4.00") || versao == QLatin1String("3.00")) {
        auto* tela = new TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(this);
        tela->XMLDocument1.XML = texto;
        tela->ExecutaWS(especie);
        return tela;
    }
    auto* tela = new TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(this);
    tela->XMLDocument1.XML = texto;
    tela->ExecutaWS(especie);
    return tela;
}

// Imports the CT-e held in the current row of Q_NotasFiscais and throws when that fails. It first
// gives the XML a trial reading, then puts the global state needed for an unattended run in place,
// and finally fills in and saves the import screen of the right layout. Q_ParametroMultiCte and
// id_categoria_MultiCTe must already be loaded, which ImportaCTes does before calling. The last
// parameter is not used.
void TF_MultiCTe::ImportaXmlMultiCTE(const QVariant& CodigoEmpresa, const QString& ChaveAcesso,
                                     const QVariant&) {
    data::Query edoc(&Data_Base(), QStringLiteral("Q_ParametrosEDoc"));
    // Company 0 is replaced by whatever GET_EMPRESA returns; any other code is used unchanged.
    // With no matching row the state is passed on as an empty string further down.
    edoc.SQL().SetText(
        QStringLiteral("SELECT E.UF FROM VELDA_NFE.PARAMETROS P\n"
                       "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                       "  LEFT JOIN VELDA_MAT.ESTADO ES ON ES.UF = E.UF\n"
                       " WHERE P.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, VELDA.PKG_VELDA.GET_EMPRESA, "
                       ":CODIGO_EMPRESA)"));
    edoc.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(CodigoEmpresa);
    edoc.Open();
    codEmpresa = CodigoEmpresa;
    const QVariant protocolo = Q_NotasFiscais.FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->Value();
    const QString xml = Campo(Q_NotasFiscais, "CTE_XML");
    QStringList texto;
    // An XML that cannot be read stops here; the loop reports it as an inconsistency.
    if (xml.isEmpty()) {
        const QString m = QStringLiteral("Erro ao importar XML do CTe: Chave de Acesso: ") + ChaveAcesso +
                          QStringLiteral(" não encontrada!");
        GravaLogErroMultiCTE(protocolo, m);
        throw rtl::Exception(m);
    }
    try {
        // The whole document goes in as a single list entry, so the join in VersaoXML returns it
        // unaltered.
        texto << xml;
        // Trial reading: the returned screen is not used. Its purpose is to make a bad document
        // fail here, with the access key in the message, before the global handler and the
        // unattended flag are changed.
        PreparaDeParaXML(texto, QStringLiteral("CTE"));
    } catch (const std::exception& e) {
        const QString m = QStringLiteral("Erro ao importar XML: ") + Texto(e) +
                          QStringLiteral(" - Chave de Acesso: ") + ChaveAcesso;
        GravaLogErroMultiCTE(protocolo, m);
        throw rtl::Exception(m);
    }
    const QString versao = VersaoXML(texto, QStringLiteral("CTE"));

    auto* registro = new TF_Nota_Entrada_Novo(this);
    F_Nota_Entrada_Novo = registro;
    auto& app = ui::Application::Instance();
    // The current handler is kept so that it can be put back. Until then, exceptions that reach
    // the application are stored on the note's row.
    auto tratadorAnterior = app.OnException;
    app.OnException = [this](const std::exception& e) { NotificarErroMultiCTE(e); };
    // Undoes the global changes on every way out, exceptions included. The import screens below
    // live in inner blocks, so they are destroyed first, while the register screen and the
    // temporary handler are still in place.
    struct Fim {
        TF_MultiCTe* t;
        TF_Nota_Entrada_Novo* registro;
        std::function<void(const std::exception&)> anterior;
        ~Fim() {
            delete registro;
            // Reset only while it still points at this screen, so a value assigned by other code
            // in the meantime is kept.
            if (F_Nota_Entrada_Novo == registro) F_Nota_Entrada_Novo = nullptr;
            ui::Application::Instance().OnException = anterior;
            // An import that failed half-way leaves no unattended mode behind for the next screen.
            ImportacaoAutomatica = false;
        }
    } fim{this, registro, tratadorAnterior};
    // The register screen is never displayed here, so its show handler has to be called by hand.
    registro->FormShow(*registro);
    const QDate emissao = Q_NotasFiscais.FieldByName(QStringLiteral("CTE_DATA_EMISSAO"))->AsDateTime().date();
    // The entry date comes from DataHoraServidor, not from the local clock; the issue date above
    // comes from the note's row.
    const QDateTime hoje(DataHoraServidor().date(), QTime(0, 0));
    // The same version test as in PreparaDeParaXML. The two must change together, or the trial
    // reading would use a different layout from the real import.
    if (versao == QLatin1String("3.00") || versao == QLatin1String("4.00")) {
        std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> tela(
            new TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(this));
        tela->CodigoEmpresa = CodigoEmpresa.toDouble();
        tela->UfEmpresa = edoc.IsEmpty() ? QString() : Campo(edoc, "UF");
        tela->nChaveAcesso = ChaveAcesso;
        tela->nEspecie = QStringLiteral("CTE");
        // Raised before the screen starts working on the document; the guard above lowers it
        // again, whether or not the save succeeds.
        ImportacaoAutomatica = true;
        tela->XMLDocument1.SetActive(false);
        tela->XMLDocument1.XML = texto;
        tela->ExecutaWS(QStringLiteral("CTE"));
        tela->HabilitaDesabilitaImpostoEntradaAutomatico();
        tela->CarregaDadosNotaFiscal();
        tela->edt_DataEmi->SetDate(emissao);
        tela->edt_Data->SetDate(hoje.date());
        // The cast to an integer matters: QString::number on a double keeps six significant
        // digits, so category 1234567 would be written as 1.23457e+06.
        tela->edt_CategoriaEntrada->SetText(QString::number(qint64(id_categoria_MultiCTe)));
        // Setting the text in code moves no focus, so the exit handler is called directly to make
        // the screen react to the category.
        tela->edt_CategoriaEntradaExit(*tela->edt_CategoriaEntrada);
        // Account and cost object come from the parameter row ImportaCTes left open. Only this
        // layout's screen receives them; the V2 branch passes just the category.
        tela->MultiCte_CONTA = Q_ParametroMultiCte.FieldByName(QStringLiteral("CONTA"))->AsFloat();
        tela->MultiCte_OBJETO_CUSTO =
            Q_ParametroMultiCte.FieldByName(QStringLiteral("MULTICTE_OBJETO_CUSTO"))->AsFloat();
        tela->MultiCte_DESCR_CONTA_CONTABIL_MC = Campo(Q_ParametroMultiCte, "DESCR_CONTA_CONTABIL_MC");
        tela->MultiCte_DESCR_OBJETO_CUSTO_MC = Campo(Q_ParametroMultiCte, "DESCR_OBJETO_CUSTO_MC");
        tela->B_GravaClick(*tela);
    } else {
        std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo> tela(
            new TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(this));
        tela->CodigoEmpresa = CodigoEmpresa.toDouble();
        tela->UfEmpresa = edoc.IsEmpty() ? QString() : Campo(edoc, "UF");
        tela->nChaveAcesso = ChaveAcesso;
        tela->nEspecie = QStringLiteral("CTE");
        ImportacaoAutomatica = true;
        tela->XMLDocument1.SetActive(false);
        tela->XMLDocument1.XML = texto;
        tela->ExecutaWS(QStringLiteral("CTE"));
        // This layout goes through its show handler, where the V3 branch calls two preparation
        // methods instead. The dates and the category are set afterwards.
        tela->FormShow(*tela);
        // The entry date decides the automatic rules again before the category's proposal runs.
        tela->edt_DataEmi->SetDate(emissao);
        tela->edt_Data->SetDate(hoje.date());
        tela->edt_CategoriaEntrada->SetText(QString::number(qint64(id_categoria_MultiCTe)));
        tela->edt_CategoriaEntradaExit(*tela->edt_CategoriaEntrada);
        tela->B_GravaClick(*tela);
    }
}

// Walks all notes of the load, registering and importing each authorised CT-e not yet known. An
// ordinary failure is stored on its note and the loop goes on; a failed configuration check stops
// the loop and returns false. A true result therefore does not mean that every document was
// imported, only that no such check ended the run.
bool TF_MultiCTe::ImportaCTes() {
    const QVariant empresa = Q_Romaneio.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
        // Both conditions must hold: a note in situation T with a CT-e in situation A goes on,
        // while a note in situation A whose CT-e is in any other situation, or has none, is
        // skipped.
        const QString sit = Campo(Q_NotasFiscais, "SITUACAO");
        if ((sit != QLatin1String("A") && sit != QLatin1String("T")) ||
            Campo(Q_NotasFiscais, "CTE_SITUACAO") != QLatin1String("A"))
            continue;
        const QString chave = Campo(Q_NotasFiscais, "CTE_CHAVE_ACESSO");
        const QVariant protocolo =
            Q_NotasFiscais.FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->Value();
        // This lookup lies outside the try blocks, so a database error here leaves the method
        // instead of being stored on the note.
        data::Query conta(&Data_Base(), QStringLiteral("Q_ChaveRegistrada"));
        conta.SQL().SetText(
            QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = :CHAVE"));
        conta.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
        conta.Open();
        // A key already registered is passed over silently. When two notes share one CT-e, the
        // first registers it and the second is skipped here.
        if (conta.Fields(0)->AsInteger() > 0) continue;
        try {
            data::Query ins(&Data_Base(), QStringLiteral("Q_RegistraCTe"));
            ins.SQL().SetText(
                QStringLiteral("INSERT INTO VELDA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CHAVE, CODIGO_EMPRESA, DHEMI, "
                               "TIPO_CONSULTA, SERIE, NNF,\n"
                               "  SITUACAO_NFE, VALOR_TOTAL, CNPJ_EMITENTE, NOME_EMITENTE, "
                               "CIENCIAOPERACAO_CONFIRMADA, XML_DOWNLOAD,\n"
                               "  XML_EXPORTADO, ARQUIVO_XML_INVALIDO, CHAVE_IMPORTADAMANUAL, "
                               "WEBSERVICE_RETORNO, DATA_HORA_CRIACAO)\n"
                               "VALUES (VELDA_FIS.SQ_MDECONSULTARETORNO.NEXTVAL, :CHAVE, :CODIGO_EMPRESA, :DHEMI, 'CTE', :SERIE, :NNF, :SITUACAO_NFE, "
                               ":VALOR_TOTAL, :CNPJ_EMITENTE,\n"
                               "  :NOME_EMITENTE, 'S', 'S', 'S', 'N', 'N', :WEBSERVICE_RETORNO, SYSDATE)"));
            ins.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
            ins.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
                ->SetValue(Q_NotasFiscais.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
            ins.ParamByName(QStringLiteral("DHEMI"))
                ->SetValue(Q_NotasFiscais.FieldByName(QStringLiteral("CTE_DATA_EMISSAO"))->Value());
            ins.ParamByName(QStringLiteral("SERIE"))
                ->SetValue(Q_NotasFiscais.FieldByName(QStringLiteral("CTE_SERIE"))->Value());
            ins.ParamByName(QStringLiteral("NNF"))
                ->SetValue(Q_NotasFiscais.FieldByName(QStringLiteral("CTE_NUMERO"))->Value());
            ins.ParamByName(QStringLiteral("SITUACAO_NFE"))
                ->SetAsString(Campo(Q_NotasFiscais, "CTE_SITUACAO"));
            ins.ParamByName(QStringLiteral("VALOR_TOTAL"))
                ->SetValue(Q_NotasFiscais.FieldByName(QStringLiteral("VALOR_TOTAL"))->Value());
            ins.ParamByName(QStringLiteral("CNPJ_EMITENTE"))->SetAsString(Campo(Q_Remetente, "CNPJ_CPF"));
            ins.ParamByName(QStringLiteral("NOME_EMITENTE"))->SetAsString(Campo(Q_Remetente, "RAZAO_SOCIAL"));
            // This fixed text marks the rows that were registered by this method.
            ins.ParamByName(QStringLiteral("WEBSERVICE_RETORNO"))
                ->SetAsString(QStringLiteral("Inserção Multi Cte"));
            ins.ExecSQL();
            // The registration is committed before the import begins, so a failed import does not
            // undo it.
            Data_Base().CommitAtOnce();
            // The inner try covers the import and reports in the progress box; the outer one
            // covers the registration and only stores the message on the note.
            try {
                exibirLog(QStringLiteral("Iniciando importação da Nota Fiscal de Entrada."), ui::clBlack);
                exibirLog(QStringLiteral(" "), ui::clBlack);
                // An empty message clears the error left on this note by an earlier run.
                GravaLogErroMultiCTE(protocolo, QString());
                // Stores the reason and never returns to its caller, so each check below can rely
                // on the previous ones having passed. FimImportacao is not a std::exception, which
                // keeps the general handlers from treating a refusal as an ordinary failure of one
                // note.
                auto recusa = [&](const QString& m) {
                    GravaLogErroMultiCTE(protocolo, m);
                    throw FimImportacao{};
                };
                if (!ImpostoEntradaAutomaticoAtivo())
                    recusa(
                        QStringLiteral("É necessário ativar as Regras de Imposto Automático para realizar a "
                                       "importação do Multi Cte"));
                // Only the dates are compared: a CT-e issued on the start day itself passes,
                // whatever the hour, and one from the day before is refused.
                const QDate inicio = RetornaInicioImpostoEntradaAuto().toDateTime().date();
                if (Q_NotasFiscais.FieldByName(QStringLiteral("CTE_DATA_EMISSAO"))->AsDateTime().date() <
                    inicio)
                    recusa(
                        QStringLiteral("Data de Emissão é \"anterior\" a data de ativação das Regras de "
                                       "Imposto Automático"));
                // Reloaded for each note and left open, because ImportaXmlMultiCTE reads from it.
                // NVL turns unset codes into 0, the value the checks below take as not configured,
                // and the outer joins keep the parameter row even when no account or cost object
                // matches.
                Q_ParametroMultiCte.Close();
                Q_ParametroMultiCte.SQL().SetText(
                    QStringLiteral("SELECT NVL(P.MULTICTE_CATEGORIA, 0) MULTICTE_CATEGORIA, "
                                   "NVL(P.MULTICTE_CONTA_CONTABIL, 0) MULTICTE_CONTA_CONTABIL,\n"
                                   "       NVL(P.MULTICTE_OBJETO_CUSTO, 0) MULTICTE_OBJETO_CUSTO, "
                                   "P.MULTICTE_COMP_CATEGORIA,\n"
                                   "       CC.DESCRICAO DESCR_CONTA_CONTABIL_MC, NVL(CC.POSSUI_CENTRO_CUSTO, "
                                   "0) POSSUI_CENTRO_CUSTO, CC.CONTA,\n"
                                   "       OC.DESCRICAO DESCR_OBJETO_CUSTO_MC\n"
                                   "  FROM VELDA_VEN.PARAMETROS P\n"
                                   "  LEFT JOIN VELDA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = "
                                   "P.MULTICTE_CONTA_CONTABIL\n"
                                   "  LEFT JOIN VELDA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = "
                                   "P.MULTICTE_OBJETO_CUSTO\n"
                                   " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
                Q_ParametroMultiCte.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
                Q_ParametroMultiCte.Open();
                // Kept in a member because ImportaXmlMultiCTE types it into the import screen.
                id_categoria_MultiCTe =
                    Q_ParametroMultiCte.FieldByName(QStringLiteral("MULTICTE_CATEGORIA"))->AsFloat();
                if (id_categoria_MultiCTe == 0)
                    recusa(QStringLiteral(
                        "Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!\r"
                        "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria "
                        "CTe\"."));
                if (Q_ParametroMultiCte.FieldByName(QStringLiteral("MULTICTE_CONTA_CONTABIL"))->AsFloat() ==
                    0)
                    recusa(QStringLiteral(
                        "Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!\r"
                        "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição "
                        "Financeira -> \"Conta Contábil\"."));
                // The cost object is required only when the account works with cost centres: flag
                // 1 with cost object 0 is refused, flag 0 with cost object 0 passes.
                if (Q_ParametroMultiCte.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger() ==
                        1 &&
                    Q_ParametroMultiCte.FieldByName(QStringLiteral("MULTICTE_OBJETO_CUSTO"))->AsFloat() == 0)
                    recusa(QStringLiteral(
                        "Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!\r"
                        "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição "
                        "Financeira -> \"Objeto de Custo\"."));
                ImportaXmlMultiCTE(empresa, chave,
                                   Q_NotasFiscais.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->Value());
                exibirLog(QStringLiteral("Nota Fiscal de Entrada importada com sucesso."), ui::clGreen);
                exibirLog(QStringLiteral(" "), ui::clBlack);
            } catch (const FimImportacao&) {
                // The remaining notes are not visited, and Q_NotasFiscais stays on the one that
                // was refused.
                return false;
            } catch (const std::exception& e) {
                // Errors from the import screen itself, such as those raised while saving, are
                // first stored here. For the XML errors ImportaXmlMultiCTE has already stored,
                // this writes the same text again.
                GravaLogErroMultiCTE(protocolo, Texto(e));
                exibirLog(QStringLiteral("Houveram inconsistências na importação da Nota Fiscal de Entrada."),
                          ui::clRed);
                exibirLog(QStringLiteral(" "), ui::clBlack);
            }
        } catch (const std::exception& e) {
            // Reached when the registration fails, for instance on the insert; no import is
            // attempted and the loop moves on to the next note.
            GravaLogErroMultiCTE(protocolo, Texto(e));
        }
    }
    return true;
}
