// The register's Multi CT-e tab: the CT-e the transport-management integration issued for the
// company's loading lists, still to be handled, each turned into an incoming invoice through the
// third-generation XML import without anyone at the screen. Every problem of a row goes to its
// "Erro" column (CTE_LOG_ERROS), never to a dialog.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/xml/U_LeitorXML.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/xml/U_RegraImpostoEntrada.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

namespace {

// One half of the tab's statement: items (outer join to the inbox) or complements (inner join).
QString Metade(const char* tipo, const char* tabela, const char* id, const char* soItem, const char* juncaoInbox) {
    // The markers are %1 the type label, %2 the table, %3 its id column, %4 the columns only one
    // table has, and %5 the join to the inbox. LEFT JOIN keeps a CT-e that has not reached the
    // inbox, while JOIN drops it. A null CTE_FINALIZADO counts as 0, so such rows are still
    // listed. When the issuer is both supplier and customer, the supplier code wins. Both halves
    // pass through this text, so a column added here appears in both and the union stays aligned.
    return QStringLiteral(
               "SELECT '%1' TIPO, I.%3 ID_REGISTRO, I.SEQUENCIAL_ROMANEIO, %4, I.INTEGRADO,\n"
               "       I.PROTOCOLO_INTEGRACAO, I.PROTOCOLO_INTEGRACAO_CARGA, I.CTE_NUMERO, I.CTE_SERIE,\n"
               "       I.CTE_CHAVE_ACESSO, I.CTE_DATA_EMISSAO, I.CTE_SITUACAO, I.CTE_XML, I.CTE_LOG_ERROS,\n"
               "       I.CTE_FINALIZADO,\n"
               "       DECODE(I.CTE_SITUACAO, 'A', 'Autorizada', 'C', 'Cancelada', 'G', 'Denegada', 'D', "
               "'Digitação',\n"
               "              'P', 'Processamento', 'R', 'Rejeitada', 'T', 'Transmitida', 'V', 'Validada',\n"
               "              'I', 'Incompleta') DESCRICAO_CTE_SITUACAO,\n"
               "       MDE.ID_MDECONSULTARETORNO, MDE.CHAVE, MDE.SITUACAO_NFE SITUACAO, MDE.SERIE, MDE.NNF,\n"
               "       MDE.CNPJ_EMITENTE CNPJ, MDE.NOME_EMITENTE NOMEEMITENTE, MDE.VALOR_TOTAL VALORTOTAL,\n"
               "       MDE.DHEMI DTEMISSAO, MDE.HANDLE, MDE.TIPO_CONSULTA ESPECIE,\n"
               "       DECODE(MDE.XML_DOWNLOAD, 'S', 'Sim', 'Não') XML, MDE.ARQUIVO_XML_INVALIDO,\n"
               "       MDE.CIENCIAOPERACAO_CONFIRMADA,\n"
               "       NVL(F.CODIGO_FORNECEDOR, C.CODIGO_CLIENTE) CODIGO_CLIENTE_FORNECEDOR,\n"
               "       N.SEQUENCIAL_NOTA_ENTRADA, N.SITUACAO SITUACAO_NOTA_ENTRADA, N.NOTA_ENTRADA "
               "DOCUMENTO_NOTA_ENTRADA,\n"
               "       N.DATA_EMISSAO EMISSAO_NOTA_ENTRADA, N.SERIE SERIE_NOTA_ENTRADA\n"
               "  FROM VELDA_VEN.%2 I\n"
               // The loading list says whose CT-e it is: the company the note is created in.
               "  JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = I.SEQUENCIAL_ROMANEIO\n"
               "  %5 VELDA_FIS.MDE_CONSULTARETORNO MDE ON MDE.CHAVE = I.CTE_CHAVE_ACESSO\n"
               "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CGC = MDE.CNPJ_EMITENTE\n"
               "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CGC = MDE.CNPJ_EMITENTE\n"
               "  LEFT JOIN VELDA_MAT.NOTA_ENTRADA N ON N.CHAVE_ACESSO_NFE = I.CTE_CHAVE_ACESSO\n"
               " WHERE NVL(I.CTE_FINALIZADO, 0) = 0\n"
               "   AND R.CODIGO_EMPRESA = :codigo_empresa\n"
               "   AND (TRUNC(I.CTE_DATA_EMISSAO) BETWEEN :data_inicial AND :data_final OR :eliminar_filtro_data = "
               "1)\n"
               "   /*FILTRO*/\n")
        .arg(QString::fromUtf8(tipo), QLatin1String(tabela), QLatin1String(id), QLatin1String(soItem),
             QLatin1String(juncaoInbox));
}

QString Texto(const std::exception& e) {
    // The library's exceptions carry their text in Message; for other exceptions what() is decoded
    // as UTF-8.
    if (const auto* r = dynamic_cast<const rtl::Exception*>(&e)) return r->Message();
    return QString::fromUtf8(e.what());
}

// Written in capitals because TIPO is upper-cased before each comparison. It must match the label
// "MultiCTe Complementar" used in SqlMultiCTe, or complements would be handled as items.
const QString kComplementar = QStringLiteral("MULTICTE COMPLEMENTAR");

}  // namespace

QString TF_Nota_Entrada_Novo::SqlMultiCTe() {
    // The second half supplies NULL for the three columns its table lacks, since both sides of a
    // UNION ALL need the same number of columns in the same order. The outer SELECT lets one ORDER
    // BY cover both halves. The ids come from two tables, so the same ID_REGISTRO can occur twice
    // and identifies a row only together with TIPO.
    return QStringLiteral("SELECT * FROM (\n") +
           Metade("MultiCTe", "ITEM_MULTICTE", "ID_ITEM_MULTICTE",
                  "I.SEQUENCIAL_PEDIDO, I.TOKEN_NF, I.CTE_PDF", "LEFT JOIN") +
           QStringLiteral("UNION ALL\n") +
           Metade("MultiCTe Complementar", "MULTICTE_COMPLEMENTAR", "ID_MULTICTE_COMPLEMENTAR",
                  "NULL SEQUENCIAL_PEDIDO, NULL TOKEN_NF, NULL CTE_PDF", "JOIN") +
           QStringLiteral(") X\n ORDER BY X.ID_REGISTRO DESC");
}

// Builds the tab's buttons, grid and waiting panel and gives the parameter query its text. The
// filter panel and the tab sheet must already exist, because the new controls are placed on them.
void TF_Nota_Entrada_Novo::CriaAbaMultiCTeGrade() {
    // The buttons share top 20 and height 25, and the caller supplies only left and width. The
    // first spans 216 to 396 and the second starts at 400, leaving a gap of 4.
    auto botao = [this](const QString& nome, const QString& texto, int x, int largura) {
        auto* b = new ui::SpeedButton(this, nome, pnlFiltroMultiCTe);
        b->SetCaption(texto);
        b->SetHint(texto);
        b->SetBounds(x, 20, largura, 25);
        return b;
    };
    btnPosicinarInconcistencia =
        botao(QStringLiteral("btnPosicinarInconcistencia"), QStringLiteral("Posicionar na Inconsistência"), 216, 180);
    btnImportarMultiCTE = botao(QStringLiteral("btnImportarMultiCTE"), QStringLiteral("Importar Multi CTe"), 400, 130);
    btnPosicinarInconcistencia->OnClick = [this](ui::Component& s) { btnPosicinarInconcistenciaClick(s); };
    btnImportarMultiCTE->OnClick = [this](ui::Component& s) { btnImportarMultiCTEClick(s); };

    grdMultiCTE = new ui::cxGrid(this, QStringLiteral("grdMultiCTE"), tsMultiCte);
    grdMultiCTE->SetAlign(ui::alClient);
    view_MultiCTE = new ui::GridTableView(this, QStringLiteral("view_MultiCTE"));
    grdMultiCTE->Levels()->Add(QStringLiteral("grdMultiCTELevel1"))->SetGridView(view_MultiCTE);
    // The grid is for viewing only; the log column changes through GravaLogErroMultiCTE and a new
    // search.
    view_MultiCTE->OptionsData.Editing = false;
    struct Coluna {
        const char* nome;
        const char* campo;
        const char* titulo;
        int largura;
    };
    // Three captions occur twice: the first set shows the CT-e's own data and the last three
    // columns show the incoming note linked to it, empty when there is none. The first member must
    // be unique, since it forms the column's name, as in "view_MultiCTESERIE_NOTA_ENTRADA".
    for (const Coluna& c : {Coluna{"CTE_NUMERO", "CTE_NUMERO", "Documento", 70},
                            Coluna{"CTE_SERIE", "CTE_SERIE", "Série", 40},
                            Coluna{"CTE_CHAVE_ACESSO", "CTE_CHAVE_ACESSO", "Chave de Acesso", 280},
                            Coluna{"CTE_DATA_EMISSAO", "CTE_DATA_EMISSAO", "Data Emissão", 110},
                            Coluna{"DESCRICAO_CTE_SITUACAO", "DESCRICAO_CTE_SITUACAO", "Situação", 90},
                            Coluna{"TIPO", "TIPO", "Tipo", 140},
                            Coluna{"CTE_LOG_ERROS", "CTE_LOG_ERROS", "Erro", 300},
                            Coluna{"DOCUMENTO_NOTA_ENTRADA", "DOCUMENTO_NOTA_ENTRADA", "Documento", 70},
                            Coluna{"SERIE_NOTA_ENTRADA", "SERIE_NOTA_ENTRADA", "Série", 40},
                            Coluna{"EMISSAO_NOTA_ENTRADA", "EMISSAO_NOTA_ENTRADA", "Data Emissão", 90}}) {
        auto* col = view_MultiCTE->CreateColumn(QStringLiteral("view_MultiCTE") + QString::fromLatin1(c.nome));
        col->Caption = QString::fromUtf8(c.titulo);
        col->DataBinding.FieldName = QString::fromLatin1(c.campo);
        col->Width = c.largura;
        if (QLatin1String(c.campo) == QLatin1String("CTE_LOG_ERROS")) {
            // The log, read-only, opened whole by its button.
            col->Kind = ui::GridColumnKind::ButtonEdit;
            col->OnButtonClick = [this](ui::GridColumnCore*) {
                // The button reads the query's current row, so the state of the query is checked
                // first; a row without an error opens no message.
                if (!Q_MultiCTE.Active() || Q_MultiCTE.IsEmpty()) return;
                const QString erro = Q_MultiCTE.FieldByName(QStringLiteral("CTE_LOG_ERROS"))->AsString();
                if (!erro.isEmpty()) ui::MessageDlg(erro, ui::mtInformation, {ui::mbOK});
            };
        }
    }
    view_MultiCTE->OnDblClick = [this](ui::GridTableView&) { view_MultiCTEDblClick(); };
    view_MultiCTE->DataController.SetDataSource(&DS_MultiCTE);

    pnlGerandoNota = new ui::Panel(this, QStringLiteral("pnlGerandoNota"), this);
    pnlGerandoNota->SetCaption(QStringLiteral("Aguarde, criando nota!"));
    pnlGerandoNota->SetBounds(0, 0, 260, 41);
    pnlGerandoNota->SetColor(ui::clWhite);
    pnlGerandoNota->SetFontColor(ui::clBlue);
    pnlGerandoNota->SetFontStyle(ui::fsBold);
    // The panel stays hidden until an import starts.
    pnlGerandoNota->SetVisible(false);

    // The company's Multi CT-e parameters, or a head office's it is a branch of, with the account and
    // cost object configured for them; no row when the account does not exist for the company.
    Q_ParametroMultiCte.SQL().SetText(QStringLiteral(
        "SELECT NVL(P.MULTICTE_CATEGORIA, 0) MULTICTE_CATEGORIA, NVL(P.MULTICTE_COMP_CATEGORIA, 0) "
        "MULTICTE_COMP_CATEGORIA,\n"
        "       NVL(P.MULTICTE_CONTA_CONTABIL, 0) MULTICTE_CONTA_CONTABIL, NVL(P.MULTICTE_OBJETO_CUSTO, 0) "
        "MULTICTE_OBJETO_CUSTO,\n"
        "       CC.DESCRICAO DESCR_CONTA_CONTABIL_MC, OC.DESCRICAO DESCR_OBJETO_CUSTO_MC,\n"
        "       NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO, CC.CONTA\n"
        "  FROM VELDA_VEN.PARAMETROS P\n"
        "  JOIN VELDA_FIS.CONTA_CONTABIL CC ON CC.CONTA = P.MULTICTE_CONTA_CONTABIL\n"
        "   AND (CC.CODIGO_EMPRESA = :codigo_empresa\n"
        "        OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL FI\n"
        "                                  WHERE FI.CODIGO_EMPRESA_FILIAL = :codigo_empresa))\n"
        "  LEFT JOIN VELDA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = P.MULTICTE_OBJETO_CUSTO\n"
        " WHERE P.CODIGO_EMPRESA = :codigo_empresa\n"
        "    OR P.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL FI\n"
        "                             WHERE FI.CODIGO_EMPRESA_FILIAL = :codigo_empresa)"));
}

// Writes the message to the table the row came from. That table is chosen from the current row of
// Q_MultiCTE and not from the protocol passed in, so the query must still stand on the row the
// protocol was read from. With a closed or empty query the item table is used.
void TF_Nota_Entrada_Novo::GravaLogErroMultiCTE(const QVariant& protocolo, const QString& mensagem) {
    const bool complementar =
        Q_MultiCTE.Active() && !Q_MultiCTE.IsEmpty() &&
        Q_MultiCTE.FieldByName(QStringLiteral("TIPO"))->AsString().toUpper() == kComplementar;
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral("UPDATE VELDA_VEN.%1 SET CTE_LOG_ERROS = :CTE_LOG_ERROS\n"
                                   " WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO")
                        .arg(complementar ? QLatin1String("MULTICTE_COMPLEMENTAR") : QLatin1String("ITEM_MULTICTE")));
    // The type is declared first because the value may be null, and a null value does not say what
    // type it has.
    Q.ParamByName(QStringLiteral("CTE_LOG_ERROS"))->SetDataType(data::ftString);
    // An empty message is stored as NULL, which is how the import clears the error of an earlier
    // attempt.
    Q.ParamByName(QStringLiteral("CTE_LOG_ERROS"))->SetValue(mensagem.isEmpty() ? QVariant() : QVariant(mensagem));
    // The update goes by protocol, so if several rows of the table share one, all of them receive
    // the message.
    Q.ParamByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->SetValue(protocolo);
    Q.ExecSQL();
    // Committed at once, so the message stays whatever happens to the import afterwards.
    Data_Base().CommitAtOnce();
}

void TF_Nota_Entrada_Novo::NotificarErroMultiCTE(const std::exception& e) {
    // The protocol is read when the error arrives, from the row that is current then, so the
    // grid's query must not move while an import is running.
    GravaLogErroMultiCTE(Q_MultiCTE.FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->Value(), Texto(e));
}

// Imports the current row. The checks run from general to specific and the first that fails writes
// its reason to the row and ends the attempt: automatic tax rules, activation date, category,
// ledger account, cost object. Only when all pass is the note generated. Whatever the result, the
// search runs again at the end.
void TF_Nota_Entrada_Novo::btnImportarMultiCTEClick(ui::Component& sender) {
    if (!Q_MultiCTE.Active() || Q_MultiCTE.IsEmpty()) return;
    // Taken once at the start, so every message of this attempt goes to the same protocol.
    const QVariant protocolo = Q_MultiCTE.FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->Value();
    auto log = [&](const QString& m) { GravaLogErroMultiCTE(protocolo, m); };
    const QString linha = QStringLiteral("\r\n");
    try {
        // The old message goes first, so a row that now imports no longer shows the error of its
        // last attempt.
        log(QString());
        if (!ImpostoEntradaAutomaticoAtivo()) {
            log(QStringLiteral(
                "É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte"));
        } else if (Q_MultiCTE.FieldByName(QStringLiteral("CTE_DATA_EMISSAO"))->AsDateTime().date() <
                   RetornaInicioImpostoEntradaAuto().toDateTime().date()) {
            // Only the dates are compared, and the activation day itself is accepted: with
            // activation on the 10th, a CT-e issued on the 9th is refused and one issued at any
            // hour of the 10th passes.
            log(QStringLiteral(
                "Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático"));
        } else {
            // The query is reopened because the selected company may have changed since the last
            // import. GeraNotaEntradaMultiCTe later reads the same open row.
            Q_ParametroMultiCte.Close();
            Q_ParametroMultiCte.ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(EmpresaSelecionada());
            Q_ParametroMultiCte.Open();
            // A missing parameter row reads as zero, just like a parameter left blank, so without
            // a row the category test below is the one that stops the import.
            auto parametro = [this](const char* c) {
                return Q_ParametroMultiCte.IsEmpty()
                           ? 0.0
                           : Q_ParametroMultiCte.FieldByName(QString::fromLatin1(c))->AsFloat();
            };
            const bool complementar =
                Q_MultiCTE.FieldByName(QStringLiteral("TIPO"))->AsString().toUpper() == kComplementar;
            // Items and complements have separate categories. The value is kept in a member
            // because GeraNotaEntradaMultiCTe fills the category field from it.
            id_categoria_MultiCTe = parametro(complementar ? "MULTICTE_COMP_CATEGORIA" : "MULTICTE_CATEGORIA");
            if (id_categoria_MultiCTe == 0) {
                log(QStringLiteral("Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!") +
                    linha +
                    QStringLiteral("Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\"."));
            } else if (parametro("MULTICTE_CONTA_CONTABIL") == 0) {
                log(QStringLiteral("Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!") + linha +
                    QStringLiteral("Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição "
                                   "Financeira -> \"Conta Contábil\"."));
            } else if (parametro("POSSUI_CENTRO_CUSTO") == 1 && parametro("MULTICTE_OBJETO_CUSTO") == 0) {
                // The cost object is required only when the account works with cost centres; for
                // other accounts a zero is accepted and passed on.
                log(QStringLiteral("Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!") + linha +
                    QStringLiteral("Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição "
                                   "Financeira -> \"Objeto de Custo\"."));
            } else {
                // Centred in the window: with a client width of 1000 and a panel width of 260 the
                // left edge is 370.
                pnlGerandoNota->SetLeft((ClientWidth() - pnlGerandoNota->Width()) / 2);
                pnlGerandoNota->SetTop((ClientHeight() - pnlGerandoNota->Height()) / 2);
                pnlGerandoNota->BringToFront();
                pnlGerandoNota->SetVisible(true);
                // The import runs on this same thread, so pending messages are handled now;
                // without this the panel might not be painted until the work is over.
                ui::Application::Instance().ProcessMessages();
                // Hides the panel on every way out, including an exception that travels on to the
                // catch below.
                struct Esconde {
                    ui::Panel* p;
                    ~Esconde() { p->SetVisible(false); }
                } esconde{pnlGerandoNota};
                GeraNotaEntradaMultiCTe(EmpresaSelecionada(),
                                        Q_MultiCTE.FieldByName(QStringLiteral("CTE_CHAVE_ACESSO"))->AsString());
            }
        }
    } catch (const std::exception& e) {
        // An exception ends as text in the row's log, so the user finds it in the grid and no
        // dialog interrupts the import.
        log(Texto(e));
    }
    // Refreshes the grid after success and failure alike, so the new log or the linked note
    // becomes visible. It stands outside the try, so an error of the search itself is not logged
    // as an import error.
    btnLocalizaClick(&sender);
}

// Works in two passes over the stored XML. The first prepares an import screen merely to learn
// whether the document is acceptable, and logs a refusal. The second builds its own screen,
// switches on the unattended modes, loads the document, fills in what a user would type and
// presses save. It expects the caller to have opened Q_ParametroMultiCte on a valid row and set
// id_categoria_MultiCTe.
void TF_Nota_Entrada_Novo::GeraNotaEntradaMultiCTe(int empresa, const QString& chave) {
    Q_ParametrosEDoc.Close();
    Q_ParametrosEDoc.Open();
    // Without a parameter row the state is passed on as an empty string.
    const QString uf = Q_ParametrosEDoc.IsEmpty() ? QString() : Q_ParametrosEDoc.FieldByName(QStringLiteral("UF"))->AsString();
    const QVariant protocolo = Q_MultiCTE.FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->Value();
    data::Field* campoXml = Q_MultiCTE.FieldByName(QStringLiteral("CTE_XML"));
    // A row can be listed before its XML is stored; it is then logged with its key and nothing is
    // created.
    if (campoXml->IsNull()) {
        GravaLogErroMultiCTE(protocolo, QStringLiteral("Erro ao importar XML do CTe: Chave de Acesso: ") + chave +
                                            QStringLiteral(" não encontrada!"));
        return;
    }
    const QString xml = campoXml->AsString();
    // The date comes from the Multi CT-e row, not from the XML, and is later written to both date
    // fields of the screen.
    const QDate emissao = Q_MultiCTE.FieldByName(QStringLiteral("CTE_DATA_EMISSAO"))->AsDateTime().date();
    // The version check: the screen it prepares is not used further.
    {
        // Gives all refusals of the check the same form, with the reason followed by the access
        // key.
        auto recusa = [&](const QString& motivo) {
            GravaLogErroMultiCTE(protocolo, QStringLiteral("Erro ao importar XML: ") + motivo +
                                                QStringLiteral(" - Chave de Acesso: ") + chave);
        };
        chaveGeracao_ = chave.trimmed();
        // This screen is owned by the inner block and destroyed at its end, so it no longer exists
        // when the real import creates its own.
        std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> verificacao;
        try {
            verificacao.reset(PreparaImportacaoCTe(xml, QStringLiteral("CTE")));
        } catch (const rtl::EAbort& e) {
            // A transport-value guide stops the check silently, its inbox row already marked; any other
            // silent stop keeps its own text.
            TDocumentoXML doc;
            // The XML is parsed again because the check ended without returning a screen to ask.
            // If this parse fails, its exception is not caught by the handlers beside it and
            // reaches the button's handler, which logs it.
            doc.Carrega(xml);
            recusa(doc.Raiz().Nome() == QLatin1String("GTVeProc") ? QStringLiteral("Erro ao importar XML - Tipo GTVe!")
                                                                  : Texto(e));
            return;
        } catch (const std::exception& e) {
            recusa(Texto(e));
            return;
        }
        // No screen and no exception together mean that the layout version is not supported.
        if (!verificacao) {
            recusa(QStringLiteral("Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe!"));
            return;
        }
    }
    ui::Application& app = ui::Application::Instance();
    // Puts back the previous error handler and switches both unattended modes off on every exit.
    // It is declared before the screen, so the screen is destroyed first, while the modes and the
    // temporary handler are still in force. Both flags are set to false, not to their earlier
    // values.
    struct Restaura {
        std::function<void(const std::exception&)> anterior;
        ~Restaura() {
            ui::Application::Instance().OnException = anterior;
            ImportacaoAutomaticaMultiCTe = false;
            ImportacaoAutomatica = false;
        }
    } restaura{app.OnException};
    // While the import runs, errors that reach the application's handler are written to the row
    // instead of being shown. The previous handler was copied just above, before this assignment
    // replaces it.
    app.OnException = [this](const std::exception& e) { NotificarErroMultiCTE(e); };

    // The screen is created and given its company, state, key and kind with this mode off; it is
    // switched on only once those fields are set.
    ImportacaoAutomaticaMultiCTe = false;
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> tela(new TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(this));
    tela->CodigoEmpresa = empresa;
    tela->UfEmpresa = uf;
    tela->nChaveAcesso = chave;
    tela->nEspecie = QStringLiteral("CTE");
    // Both the screen's own unattended mode and the item checks' log mode.
    ImportacaoAutomaticaMultiCTe = true;
    ImportacaoAutomatica = true;
    // The document is deactivated and emptied before the text goes in, so nothing left there mixes
    // with this XML. The text must be in place before ExecutaWS is called.
    tela->XMLDocument1.SetActive(false);
    tela->XMLDocument1.XML.clear();
    tela->XMLDocument1.XML.append(xml);
    tela->ExecutaWS(QStringLiteral("CTE"));
    tela->HabilitaDesabilitaImpostoEntradaAutomatico();
    tela->CarregaDadosNotaFiscal();
    // The dates are set after the invoice data has been loaded, so that the load cannot replace
    // them.
    tela->edt_DataEmi->SetDate(emissao);
    tela->edt_Data->SetDate(emissao);
    // The category is held as a floating-point number. Without the conversion, 1234567 would be
    // written as "1.23457e+06", which is not a usable code.
    tela->edt_CategoriaEntrada->SetText(QString::number(qint64(id_categoria_MultiCTe)));
    // Nobody leaves the field in an unattended run, so its exit handler is called directly to
    // process the category as if it had been typed.
    tela->edt_CategoriaEntradaExit(*tela->edt_CategoriaEntrada);
    // Unlike the button's helper this one does not test for an empty query: without a row the
    // category would have been zero and the import would not have come this far.
    auto parametro = [this](const char* c) { return Q_ParametroMultiCte.FieldByName(QString::fromLatin1(c)); };
    tela->MultiCte_CONTA = parametro("CONTA")->AsFloat();
    tela->MultiCte_OBJETO_CUSTO = parametro("MULTICTE_OBJETO_CUSTO")->AsFloat();
    tela->MultiCte_DESCR_CONTA_CONTABIL_MC = parametro("DESCR_CONTA_CONTABIL_MC")->AsString();
    tela->MultiCte_DESCR_OBJETO_CUSTO_MC = parametro("DESCR_OBJETO_CUSTO_MC")->AsString();
    // Saves through the same handler as the screen's own button, so it comes last, when every
    // field is filled. An exception from it passes the guards and is logged by the caller.
    tela->B_GravaClick(*tela);
}

// Takes the user from a Multi CT-e row to the place where its problem can be handled: the XML
// inbox when no incoming note is linked yet, otherwise the note itself. It does so by running the
// normal search with the row's key.
void TF_Nota_Entrada_Novo::btnPosicinarInconcistenciaClick(ui::Component& sender) {
    if (!Q_MultiCTE.Active() || Q_MultiCTE.IsEmpty()) return;
    // The row's values are copied first, because the searches below may change what the queries
    // hold.
    const QString chave = Q_MultiCTE.FieldByName(QStringLiteral("CTE_CHAVE_ACESSO"))->AsString();
    const bool semNota = Q_MultiCTE.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->IsNull();
    const QString situacao = Q_MultiCTE.FieldByName(QStringLiteral("SITUACAO_NOTA_ENTRADA"))->AsString();
    // The search bar comes back as the user left it.
    struct Volta {
        TF_Nota_Entrada_Novo* t;
        int campo, operador;
        QString texto;
        // Runs on both return paths and after an exception, so the key searched for never stays in
        // the user's search bar. On the second path this happens only after B_AlteraClick has
        // returned.
        ~Volta() {
            t->ComboCampo->SetItemIndex(campo);
            t->ComboOperador->SetItemIndex(operador);
            t->Word_Search->SetText(texto);
        }
    } volta{this, ComboCampo->ItemIndex(), ComboOperador->ItemIndex(), Word_Search->Text()};
    ComboCampo->SetItemIndex(1);     // "Chave de Acesso"
    ComboOperador->SetItemIndex(3);  // "="
    Word_Search->SetText(chave);
    if (semNota) {
        pgPrincipal->SetActivePage(tsImportacaoXML);
        // The actions are adjusted after the page changes and before the search, and the branch
        // below keeps the same order.
        AjustaAcoesAba();
        btnLocalizaClick(&sender);
        return;
    }
    pgPrincipal->SetActivePage(tsNotasEntrada);
    AjustaAcoesAba();
    btnLocalizaClick(&sender);
    // The note is opened for alteration only in these two situations and only if the search found
    // it; otherwise the user is just left on the search result. The situation comes from the Multi
    // CT-e row as last loaded.
    if ((situacao == QLatin1String("A") || situacao == QLatin1String("D")) && Q_Nota_Entrada.Active() &&
        !Q_Nota_Entrada.IsEmpty())
        B_AlteraClick(*B_Altera);
}

void TF_Nota_Entrada_Novo::view_MultiCTEDblClick() {
    // A double click does exactly what the button does, and the button is passed as the sender.
    btnPosicinarInconcistenciaClick(*btnPosicinarInconcistencia);
}
