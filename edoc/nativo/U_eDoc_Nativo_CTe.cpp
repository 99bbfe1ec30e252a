// The CT-e road of the component back end: the CT-e and trip tabs opened on the component's mode, each
// selected CT-e sent on its own through the CT-e component and its result written back, the resolve of
// CT-e left in processing, the mail of authorised CT-e to their taker, the XML export from the stored
// column and the endorsement step after the CT-e actions.

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/U_Arquivos.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/factory/U_RetornoManager.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FusoHorario.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

namespace {

QString Mensagem(const std::exception& e) {
    // The message is decoded as UTF-8, so accented Portuguese texts survive the trip through
    // what().
    return QString::fromUtf8(e.what());
}

QStringList Linhas(const QString& texto) {
    // The CR LF pair must come first in the pattern: "a\r\nb" gives "a" and "b", while trying the
    // single CR first would put an empty line between them. An empty text gives a list holding one
    // empty string, not an empty list; gravarXmlCTe joins that back to an empty text and stores
    // nothing.
    return texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

}  // namespace

// ---------------------------------------------------------------- openings

void TF_eDoc_Nativo::gerenciarCTe() {
    abrirAbaCTeNativo(false);
}

void TF_eDoc_Nativo::gerenciarViagem() {
    abrirAbaCTeNativo(true);
}

// Shared opening of the two tabs. Screen layout comes first, then the rows, then the parameters of
// the rows' company, then the component's mode and status; the screen is shown last, once all of
// it is filled in.
void TF_eDoc_Nativo::abrirAbaCTeNativo(bool viagem) {
    for (ui::TabSheet* t :
         {TabSheetMDFe, TabSheetNFSe, TabSheetOrdemCompra, TabSheetRomaneio, TabSheetNFe, TabSheetDFe})
        t->SetTabVisible(false);
    // Exactly one of the two tabs stays visible and becomes the active page. transmitirCTe relies
    // on this pair of states to decide which grid it walks.
    TabSheetCTe->SetTabVisible(!viagem);
    TabSheetViagem->SetTabVisible(viagem);
    PageControl1->SetActivePage(viagem ? TabSheetViagem : TabSheetCTe);
    btnExportaRomaneioExcel->SetVisible(false);
    for (ui::Control* b : std::initializer_list<ui::Control*>{btnTermoCompromisso, btnObservacoesRomaneio,
                                                              btnObservacoesCompraGado, btnDesfazer})
        b->SetVisible(false);
    Panel1->SetVisible(true);
    btnDocumentos->SetVisible(true);
    BtnCertificados->SetVisible(false);
    btnComprovante->SetVisible(false);
    LblDanfeDacte->SetCaption(QStringLiteral("DACTE"));

    data::Query& Q = viagem ? Q_Viagem : Q_Cte;
    // Closing before opening makes the query run again, so an opening shows the current rows and
    // not those of an earlier one.
    Q.Close();
    Q.Open();
    // With no rows there is no company to read parameters for, so the method leaves after the
    // warning and the modal screen is not shown.
    if (Q.IsEmpty()) {
        ui::MessageDlg(viagem ? QStringLiteral("Nenhum documento eletrônico a ser gerenciado")
                              : QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    // The first row's company decides the parameters. They have to be loaded before the
    // contingency reasons below are read from Q_Parametros.
    abreParametros(Q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    VerificaVencimentoCertificado(QStringLiteral("cte"));
    if (!Q_Parametros.IsEmpty())
        carregarMotivosContingencia(
            Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    // The mode list shows the component's current mode.
    carregarModosCTe();
    statusServicoCTe();
    // The reason box only matters outside normal mode, so its visibility follows the mode the
    // component holds at this moment.
    GroupBoxMotivoContingencia->SetVisible(spdCTe.ModoOperacao != edocs::moNormal);
    lblAmbiente->SetCaption(spdCTe.Ambiente == edocs::akProducao ? QStringLiteral("Produção")
                                                                 : QStringLiteral("Homologação"));
    // Only the trip opening runs the MDF-e check, and it starts from the trip of the first row.
    if (viagem) verificarMDFeViagem(0, Q_Viagem.FieldByName(QStringLiteral("ID_CTE_VIAGEM"))->AsFloat());
    ShowModal();
}

// ---------------------------------------------------------------- send

void TF_eDoc_Nativo::transmitirCTe(data::Query& selecao) {
    enviarCTeFacade(selecao);
}

// Runs check, send and endorsement as one unit. The selection check sits outside the try, so an
// exception from it goes straight to the caller without the reselect or the red line. A refused
// selection returns before the progress box is cleared, leaving the earlier log readable.
void TF_eDoc_Nativo::enviarCTeFacade(data::Query& selecao) {
    if (!validarSelecaoCTe(QStringLiteral("E"))) return;
    try {
        RichProgresso->Clear();
        TRetornoManager retorno;
        transmitirCTe(selecao, retorno);
        exibirLog(QString(), ui::clBlack);
        // Reached only when the whole send loop ended without raising, so a failure that ends the
        // loop early also skips the endorsement of the CT-e sent before it.
        averbarCTeSelecionados(selecao, true);
    } catch (const rtl::EAbort&) {
        // An abort restores the selection and travels on to the caller without a log line; any
        // other failure stops here and becomes the red line.
        reselecionarCTe(selecao);
        throw;
    } catch (const std::exception& e) {
        reselecionarCTe(selecao);
        exibirLog(Mensagem(e), ui::clRed);
    }
}

// Goes directly to the send loop: no selection check, no log reset, no endorsement, and a failure
// reaches the caller instead of the log.
TRetornoManager TF_eDoc_Nativo::enviarLoteCTe(data::Query& selecao) {
    TRetornoManager retorno;
    transmitirCTe(selecao, retorno);
    return retorno;
}

void TF_eDoc_Nativo::montarEmailDestinatarioCTe(TCTe&) {
    // The taker is mailed by this screen once the CT-e is authorised.
}

// Two levels of failure apply. Up to and including the reading of the reply, an exception ends the
// loop and the remaining CT-e are not sent. After that the authority has already answered, so a
// failure to store or show the result is logged for that CT-e alone and the next one goes on.
void TF_eDoc_Nativo::transmitirCTe(data::Query& selecao, TRetornoManager& retorno) {
    // The trip grid is used only when its tab is both visible and active; in every other case the
    // rows come from the plain CT-e grid.
    ui::GridTableView* grade = tabVisivel(TabSheetViagem) && PageControl1->ActivePage() == TabSheetViagem
                                   ? cxGridDBTViagem
                                   : cxGridDBTCTeAvulso;
    selecao.First();
    // Groups are opened first so that rows inside a collapsed group are among the records walked
    // below.
    grade->ViewData.Expand(true);
    const ui::GridColumn* colId = grade->GetColumnByFieldName(QStringLiteral("ID_CTE"));
    // The grid's rows in the order shown; each one's CT-e found in the selection by its key, so that
    // CT-e of the same number in other series are each sent once.
    QList<double> ordem;
    for (int i = 0; i < grade->ViewData.RecordCount(); ++i) {
        ui::GridViewRecord linha = grade->ViewData.Records(i);
        // Group header records carry no CT-e, so only data records add a key.
        if (linha.IsData()) ordem << linha.Values(colId->Index()).toDouble();
    }
    // The keys were collected beforehand because the loop moves the selection with Locate; the
    // sending order therefore does not depend on where the cursor ends up.
    try {
        for (double idLinha : ordem) {
            // A grid row whose key is no longer in the selection is passed over silently.
            if (!selecao.Locate(QStringLiteral("ID_CTE"), idLinha)) continue;
            QStringList tx2{QStringLiteral("Formato=tx2")};
            TCTe cte;
            cte.id_cte = selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
            const QString chave = selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
            const QString numero = selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
            if (validarDadosCTe(numero, cte.id_cte)) {
                // The order matters: the emission form is stored and copied into cte first, the
                // row is then marked as in processing, and the TX2 is built from cte last. If the
                // send fails afterwards the row keeps the "P" written here, which is a state the
                // resolve action can pick up.
                setarFormaEmissaoCTe(cte);
                setarSituacaoCTeProcessamento(cte.id_cte);
                montarTX2CTe(cte);
                tx2 << cte.CTe;
                exibirLog(QStringLiteral("CTe ") + numero + QStringLiteral(" enviado a SEFAZ."), ui::clBlack);
            }
            exibirLog(QStringLiteral("CTe ") + numero + QStringLiteral(" aguardando retorno da SEFAZ"),
                      ui::clBlack);
            QString xml = spdCTe.GerarXMLporTX2(tx2.join(QStringLiteral("\r\n")));
            // Signing works on xml itself, so the same variable goes on to the send; sending
            // before this step would transmit an unsigned document.
            spdCTe.AssinarCT(xml);
            const QString resposta = spdCTe.EnviarCTSincrono(xml);
            // The raw reply is checked before it is parsed, so an error text raises here instead
            // of being read as a result.
            validaException(resposta);
            TRetornoManager envio;
            LeRetornoEnvio(resposta, envio);
            // A reply without a key is taken to be about the CT-e just sent, which gives the
            // result handling below a key to work with.
            if (envio.chaveAcesso.isEmpty()) envio.chaveAcesso = chave;
            TRetornoManager resultado;
            try {
                // The name is appended without a separator, so DiretorioXmlTomadorServico has to
                // end in one: "C:/xml/" plus the key gives "C:/xml/<key>-cte.xml", while "C:/xml"
                // would point beside the folder.
                const QString arquivo =
                    spdCTe.DiretorioXmlTomadorServico + envio.chaveAcesso + QStringLiteral("-cte.xml");
                // The file is stored only if the reply's key equals the one on the selected row,
                // so the XML of a different key is not written to this CT-e. A missing file is not
                // an error: the column keeps what it had.
                if (envio.chaveAcesso == chave && QFileInfo::exists(arquivo)) {
                    QFile f(arquivo);
                    if (!f.open(QIODevice::ReadOnly))
                        throw rtl::Exception(
                            QStringLiteral("Não foi possível abrir o arquivo %1.").arg(arquivo));
                    gravarXmlCTe(Linhas(QString::fromUtf8(f.readAll())), cte.id_cte);
                }
                const TFormaEmissao forma = formaEmissaoCTe();
                tratarContingenciaRetorno(cte.id_cte, envio, forma.descricao, false, resultado);
                // Typing is not allowed here: a result with the letter "D" writes nothing after a
                // send, whereas the resolve would put the CT-e back to typing.
                gravarRetornoCTe(resultado, false);
                exibirResultadoCTe(resultado);
                exibirLog(QString(), ui::clBlack);
            } catch (const rtl::EAbort&) {
                throw;
            } catch (const std::exception& e) {
                exibirLog(Mensagem(e), ui::clRed);
            }
            // Overwritten on each turn, so the caller receives the last CT-e's result. If storing
            // failed above, this is resultado as far as it had been filled.
            retorno = resultado;
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Whatever the original type, the caller gets an rtl::Exception with the same text; aborts
        // are let through unchanged by the handler before it.
        throw rtl::Exception(Mensagem(e));
    }
    // The mail step works on the selection fetched again after the loop, not on the cursor the
    // loop has been moving. Passing true skips the selection checks and limits the mails to
    // authorised CT-e.
    data::Query* enviados = selecionarCTe();
    verificaSelecaoReenviarEmailCTe(*enviados, true);
    gerenciaReenvioEmailsCte(*enviados, true);
}

// Records on the row how the CT-e is about to be issued. The block commits by itself, so the
// stored form remains even if the send that follows fails.
void TF_eDoc_Nativo::setarFormaEmissaoCTe(TCTe& cte) {
    const TFormaEmissao forma = formaEmissaoCTe();
    cte.descricaoFormaEmissao = forma.descricao;
    try {
        // Form 5 is the contingency. With code 5 the row gets the date and the reason; with code 1
        // the flag is 0, the CASE yields NULL and the reason is cleared, so values from an earlier
        // contingency attempt do not linger.
        const bool contingencia = forma.codigo == 5;
        data::Query Q(&Data_Base());
        Q.SQL().Add(
            QStringLiteral("BEGIN UPDATE VELDA_FIS.CTE SET FORMA_EMISSAO = :FORMA, CONTINGENCIA_DATA = CASE "
                           "WHEN :CONTINGENCIA = 1 "
                           "THEN :AGORA ELSE NULL END, CONTINGENCIA_JUSTIFICATIVA = :JUSTIFICATIVA WHERE "
                           "ID_CTE = :ID; COMMIT; "
                           "END;"));
        Q.ParamByName(QStringLiteral("FORMA"))->SetAsInteger(forma.codigo);
        Q.ParamByName(QStringLiteral("CONTINGENCIA"))->SetAsInteger(contingencia ? 1 : 0);
        // The contingency's entry: now on the clock of the CT-e company's state.
        data::Query empresa(&Data_Base());
        empresa.SQL().Add(QStringLiteral("SELECT CODIGO_EMPRESA FROM VELDA_FIS.CTE WHERE ID_CTE = :ID"));
        empresa.ParamByName(QStringLiteral("ID"))->SetAsFloat(cte.id_cte);
        empresa.Open();
        // A CT-e whose row is not found falls back to company 0 for the time zone lookup.
        const QDateTime agora = rtl::AgoraNoFuso(FusoHorarioEmpresa(
            empresa.IsEmpty() ? 0 : empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger()));
        // Rebuilding the value from its date and time drops the zone and keeps the wall clock:
        // 14:30 in a UTC-4 state is bound as 14:30, not shifted to 15:30 on a workstation at
        // UTC-3.
        Q.ParamByName(QStringLiteral("AGORA"))->SetAsDateTime(QDateTime(agora.date(), agora.time()));
        // The parameter is part of the statement in both cases, so it is set to null explicitly
        // when there is no contingency.
        if (contingencia)
            Q.ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(retornaMotivoContingencia());
        else
            Q.ParamByName(QStringLiteral("JUSTIFICATIVA"))->Clear();
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(cte.id_cte);
        Q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Problemas ao setar a forma de Emissão do CTe! ") + Mensagem(e));
    }
}

void TF_eDoc_Nativo::gravarXmlCTe(const QStringList& xml, double id_cte) {
    // Lines are joined with CR LF whatever ending they had: a file read as "a\nb" is stored as
    // "a\r\nb". An empty result returns without an update, so it cannot erase an XML already
    // stored.
    const QString texto = xml.join(QStringLiteral("\r\n"));
    if (texto.isEmpty()) return;
    try {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("UPDATE VELDA_FIS.CTE SET ARQUIVO_CTE = :XML WHERE ID_CTE = :ID"));
        Q.ParamByName(QStringLiteral("XML"))->SetAsMemo(texto);
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_cte);
        Q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Problemas ao setar o XML no CTe!\r") + Mensagem(e));
    }
}

// The resolve flag is what permits the return to typing; a send passes false.
void TF_eDoc_Nativo::atualizarSituacaoCTe(TRetornoManager& retorno, bool resolvendo) {
    gravarRetornoCTe(retorno, resolvendo);
}

// The letter alone chooses the write. A letter outside this chain, an empty one, or "D" without
// permission leaves the row untouched and raises nothing, so the CT-e keeps the state it had.
void TF_eDoc_Nativo::gravarRetornoCTe(const TRetornoManager& r, bool permiteDigitacao) {
    const QString& s = r.situacao;
    if (s == QLatin1String("A"))
        setarSituacaoCTeAutorizado(r);
    else if (s == QLatin1String("G"))
        setarSituacaoCTeDenegado(r.id_documento);
    else if (s == QLatin1String("C"))
        setarSituacaoCTeCancelado(r.chaveAcesso, QStringLiteral("R"), r.dataCancelamento, r.XML,
                                  r.id_documento);
    else if (s == QLatin1String("P"))
        setarSituacaoCTeProcessamento(r.id_documento);
    else if (s == QLatin1String("D") && permiteDigitacao)
        setarSituacaoCTeDigitacao(r.id_documento);
}

// ---------------------------------------------------------------- resolve

void TF_eDoc_Nativo::resolverCTeFacade(data::Query& selecao) {
    RichProgresso->Clear();
    // Resolving needs emission form 1. The check comes before the selection check, so in
    // contingency the user gets this warning and no row is examined.
    if (formaEmissaoCTe().codigo != 1) {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    if (!validarSelecaoCTe(QStringLiteral("R"))) return;
    try {
        // Every selected CT-e, whatever row a check left the selection on.
        QList<QPair<double, QString>> ctes;
        // Keys and ids are copied out first, so the resolve loop does not depend on the cursor of
        // selecao while rows are being rewritten.
        for (selecao.First(); !selecao.Eof(); selecao.Next())
            ctes << qMakePair(selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat(),
                              selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString());
        // A CT-e whose consult fails is logged by resolverCTe itself and does not stop the others;
        // the endorsement then still runs over the whole selection.
        for (const auto& [id, chave] : ctes) {
            resolverCTe(id, chave);
            exibirLog(QString(), ui::clBlack);
        }
        averbarCTeSelecionados(selecao, true);
    } catch (const rtl::EAbort&) {
        reselecionarCTe(selecao);
        throw;
    } catch (const std::exception& e) {
        reselecionarCTe(selecao);
        exibirLog(Mensagem(e), ui::clRed);
    }
}

// Consults, settles a pending state, writes and shows one CT-e. On failure the error goes to the
// log and the caller gets the result as far as it was filled, so a normal return does not prove
// that the row was updated.
TRetornoManager TF_eDoc_Nativo::resolverCTe(double id_cte, const QString& chave) {
    TRetornoManager retorno;
    try {
        exibirLog(QStringLiteral("Consultando CTe ..."), ui::clBlack);
        consultarCTe(chave, retorno, id_cte);
        // resolverPendente must run first, because it rebuilds a result still open at the
        // authority. The default text is set only when it answers false and the reply brought no
        // description, so a reason given by the authority is kept.
        if (!resolverPendente(id_cte, QStringLiteral("CTe"), retorno) && retorno.descricaoRetorno.isEmpty()) {
            retorno.descricaoRetorno =
                QStringLiteral("CTe Resolvido, faça as correções e transmita novamente");
        }
        exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
        gravarRetornoCTe(retorno, true);
        exibirResultadoCTe(retorno);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(Mensagem(e), ui::clRed);
    }
    return retorno;
}

void TF_eDoc_Nativo::consultarCTe(const QString& chave, TRetornoManager& resultado, double id_cte) {
    const QString resposta = spdCTe.ConsultarCT(chave);
    TRetornoManager registro;
    try {
        LeRetornoConsultaSituacao(resposta, registro);
    } catch (const std::exception&) {
        // When the reader raises, a reply that mentions cStat is taken apart tag by tag, a code
        // that is not a number counting as 0. Without cStat, registro stays as the reader left it
        // and the error goes no further.
        if (resposta.contains(QLatin1String("cStat"))) {
            registro.situacao = SituacaoPorCodigoRetorno(rtl::StrToIntDef(
                RetornaValorEntreTags(resposta, QStringLiteral("<cStat"), QStringLiteral("</cStat")), 0));
            registro.protocolo =
                RetornaValorEntreTags(resposta, QStringLiteral("<nProt"), QStringLiteral("</nProt"));
            registro.descricaoSituacao =
                RetornaValorEntreTags(resposta, QStringLiteral("<xMotivo"), QStringLiteral("</xMotivo"));
        }
    }
    // The consulted key stands in when the reply gives none, so montarRetornoSefaz, which splits
    // the key into its parts, has one.
    if (registro.chaveAcesso.isEmpty()) registro.chaveAcesso = chave;
    montarRetornoSefaz(registro, id_cte, resultado);
}

// ---------------------------------------------------------------- mail

void TF_eDoc_Nativo::verificaSelecaoReenviarEmailCTe(data::Query& selecao, bool pEnviandoAposAutorizacao) {
    // The user did not choose this selection for mailing, so the checks and their messages are
    // left out; gerenciaReenvioEmailsCte filters by state instead.
    if (pEnviandoAposAutorizacao) return;
    // From the first row, wherever an earlier step left the selection.
    TF_eDoc::verificaSelecaoReenviarEmailCTe(selecao);
}

// Serves both the automatic mail after a send and the manual resend. For each row it reads the
// CT-e again, finds the taker's entity and name, and hands both to enviarEmailCTeAnexos; the flag
// decides the filter and how much is logged.
void TF_eDoc_Nativo::gerenciaReenvioEmailsCte(data::Query& selecao, bool pEnviandoAposAutorizacao) {
    if (!selecao.Active()) return;
    static const char* const papeis[] = {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "OUTROS"};
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const double id = selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
        // The CT-e as the send left it, not as the selection was read.
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral(
            "SELECT SITUACAO, ARQUIVO_CTE, CHAVE_ACESSO, NUMERO_DOCUMENTO, CODIGO_EMPRESA FROM VELDA_FIS.CTE "
            "WHERE ID_CTE = :ID"));
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
        Q.Open();
        if (Q.IsEmpty()) continue;
        // Only the automatic mail filters by "A" here; a manual resend relies on the check made on
        // the selection beforehand.
        if (pEnviandoAposAutorizacao &&
            Q.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A"))
            continue;
        double entidade = 0;
        QString nome;
        data::Field* tomador = selecao.FindField(QStringLiteral("TOMADOR_PAPEL"));
        // A missing or null role becomes -1, which fails the range test below, so entity stays 0
        // and the name empty.
        const int papel = tomador && !tomador->IsNull() ? tomador->AsInteger() : -1;
        if (papel >= 0 && papel <= 4) {
            // The role indexes the table and completes the column names: 3 gives "DESTINATARIO",
            // so the fields read are ID_ENTIDADE_DESTINATARIO and NOME_DESTINATARIO. The order of
            // papeis must therefore match the role codes, and the 0 to 4 test its size.
            const QString sufixo = QString::fromLatin1(papeis[papel]);
            if (auto* f = selecao.FindField(QStringLiteral("ID_ENTIDADE_") + sufixo)) entidade = f->AsFloat();
            if (auto* f = selecao.FindField(QStringLiteral("NOME_") + sufixo)) nome = f->AsString();
        }
        enviarEmailCTeAnexos(Q.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(),
                             !pEnviandoAposAutorizacao,
                             Linhas(Q.FieldByName(QStringLiteral("ARQUIVO_CTE"))->AsString()),
                             Q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(), nome,
                             Q.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(), entidade);
    }
}

// One try covers the files and all the addresses: if the second of three mails fails, the third is
// not tried, but the method returns normally and the caller moves on to the next CT-e.
void TF_eDoc_Nativo::enviarEmailCTeAnexos(const QString& chave, bool manual, const QStringList& xml,
                                          double empresa, const QString& nome, const QString& numero,
                                          double id_entidade) {
    try {
        const QString temporaria = PastaTemporaria() + QLatin1Char('/');
        const QString arquivoXml = temporaria + chave + QStringLiteral(".xml");
        const QString pdf = temporaria + chave + QStringLiteral(".pdf");
        const QString texto = xml.join(QStringLiteral("\r\n"));
        {
            // The inner block closes the file before the mail attaches it; left open, part of the
            // text could still be in the buffer.
            QFile f(arquivoXml);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivoXml));
            f.write(texto.toUtf8());
        }
        spdCTe.ExportarDACTEParaPDF(texto, QString(), pdf, 1);
        const QString assunto = QStringLiteral("Envio de Conhecimento Transporte Eletrônico CT-e: ") + numero;
        const QString mensagem =
            QStringLiteral("Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico");
        if (manual) {
            exibirLog(QStringLiteral("Configurando envio de email..."), ui::clBlack);
            exibirLog(QStringLiteral("Carregando parâmetros..."), ui::clBlack);
        }
        data::Query Q_email(&Data_Base(), QStringLiteral("Q_email"));
        // The two tables are not joined to each other, so an empty answer means either that the
        // entity has no 'FA' address or that the company has no parameter row. Each row carries
        // one address together with the company's SMTP settings.
        Q_email.SQL().Add(QStringLiteral(
            "SELECT DISTINCT E.EMAIL, P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP, P.USUARIO_AUT_SMTP, "
            "P.SENHA_EMAIL FROM VELDA_VEN.ENTIDADE_EMAIL E, VELDA_NFE.PARAMETROS P WHERE E.ID_ENTIDADE = "
            ":id_entidade AND E.TIPO_MAIL = 'FA' AND P.CODIGO_EMPRESA = :codigo_empresa ORDER BY E.EMAIL"));
        Q_email.ParamByName(QStringLiteral("id_entidade"))->SetAsFloat(id_entidade);
        Q_email.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(empresa);
        Q_email.Open();
        if (Q_email.IsEmpty() && manual)
            exibirLog(QStringLiteral("Não existe email cadastrado para destinatário: ") + nome +
                          QStringLiteral(", cte :") + numero,
                      ui::clRed);
        for (; !Q_email.Eof(); Q_email.Next()) {
            if (manual) exibirLog(QStringLiteral("Enviando email..."), ui::clBlack);
            // This is a reference to the settings held by the component, which outlive the call.
            // All fields are assigned for each mail and both copy lists emptied, so nothing from a
            // previous mail carries over.
            edocs::TspdEmailSettings& e = spdCTe.EmailSettings;
            e.ServidorSmtp = Q_email.FieldByName(QStringLiteral("SERVIDOR_SMTP"))->AsString();
            e.Porta = Q_email.FieldByName(QStringLiteral("PORTA_SMTP"))->AsInteger();
            e.EmailRemetente = Q_email.FieldByName(QStringLiteral("EMAIL_REMETENTE"))->AsString();
            e.Usuario = Q_email.FieldByName(QStringLiteral("USUARIO_AUT_SMTP"))->AsString();
            e.Senha = Q_email.FieldByName(QStringLiteral("SENHA_EMAIL"))->AsString();
            e.EmailDestinatario = Q_email.FieldByName(QStringLiteral("EMAIL"))->AsString();
            e.CC.clear();
            e.CCo.clear();
            e.Assunto = assunto;
            e.Mensagem = mensagem;
            spdCTe.EnviarConhecimentoTomadorAnexos(arquivoXml, pdf, QString());
            if (manual) {
                exibirLog(QStringLiteral("Recuperando retorno..."), ui::clBlack);
                exibirLog(QStringLiteral("! CTe: ") + numero + QStringLiteral(" ! Destinatário :") + nome,
                          ui::clGreen);
            } else {
                exibirLog(QString(), ui::clBlack);
            }
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // The buttons are released in both modes, but only a manual resend shows the error; a
        // failure after a send leaves no line in the log.
        habilitarBotoes(true, true);
        if (manual) exibirLog(Mensagem(e), ui::clRed);
    }
}

// ---------------------------------------------------------------- XML export

void TF_eDoc_Nativo::exportarXmlCTe(const QString& chave, const QString& caminho) {
    // The XML the CT-e was authorised with, as stored on its row.
    QString xml;
    try {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("SELECT ARQUIVO_CTE FROM VELDA_FIS.CTE WHERE CHAVE_ACESSO = :CHAVE"));
        Q.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
        Q.Open();
        // An unknown key leaves xml empty, and the overload called below decides what happens to
        // it.
        if (!Q.IsEmpty()) xml = Q.FieldByName(QStringLiteral("ARQUIVO_CTE"))->AsString();
    } catch (const std::exception& e) {
        const QString texto = QStringLiteral("Problemas ao exportar XML!\r") + Mensagem(e);
        ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
        habilitarBotoes(true, true);
        throw rtl::Exception(texto);
    }
    exportarXmlCTe(chave, caminho, xml);
}

// Writes a text already in hand, without reading the CT-e row. Any failure is shown in a dialog
// and then raised again with the same text, so the caller must expect an exception after the user
// has seen the message.
void TF_eDoc_Nativo::exportarXmlCTe(const QString& chave, const QString& caminho, const QString& xml) {
    try {
        exibirLog(QStringLiteral("Recuperando XML"), ui::clBlack);
        if (!Q_Parametros.Active()) abrirParametrosEDoc();
        // Checked before the file is opened, so a text refused here neither creates a file nor
        // truncates an existing one.
        validaException(xml);
        const QString arquivo = caminho + QLatin1Char('/') + chave + QStringLiteral(".xml");
        QFile f(arquivo);
        const QByteArray conteudo = xml.toUtf8();
        // The comparison is in UTF-8 bytes, not characters: "São" has 3 characters but 4 bytes. A
        // short write therefore counts as a failure just like a file that cannot be opened.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
            throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
    } catch (const std::exception& e) {
        const QString texto = QStringLiteral("Problemas ao exportar XML!\r") + Mensagem(e);
        ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
        habilitarBotoes(true, true);
        throw rtl::Exception(texto);
    }
}

// ---------------------------------------------------------------- endorsement

void TF_eDoc_Nativo::averbarSeguroCTe(data::Query& selecao, bool) {
    averbarCTeSelecionados(selecao, false);
}

// The base class is named explicitly in the call; an unqualified averbarSeguroCTe would dispatch
// to this class's override, which calls this method again without end.
void TF_eDoc_Nativo::averbarCTeSelecionados(data::Query& selecao, bool) {
    // No service-status refresh first: the component answers for itself.
    TF_eDoc::averbarSeguroCTe(selecao, false);
}

// ---------------------------------------------------------------- cancellation from the print group

void TF_eDoc_Nativo::cancelarImpressao(int pImprime) {
    data::Query& selecao = *selecionarNFe();
    // Its destructor turns the print controls back on however the method ends: refused check,
    // "No", abort or error. It is declared outside the try, so it runs after the handlers have
    // reselected and logged.
    struct Habilita {
        TF_eDoc* tela;
        ~Habilita() { tela->habilitaControlesImpressao(true, false); }
    } habilita{this};
    try {
        try {
            // An abort from the check ends the action quietly, before the user is asked anything.
            verificaSelecaoCancelamento(selecao);
        } catch (const rtl::EAbort&) {
            return;
        }
        if (ui::MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?"), ui::mtConfirmation,
                           {ui::mbYes, ui::mbNo}) != ui::mrYes)
            return;
        std::unique_ptr<TF_eDocCancelamento> dialogo = criarDialogoCancelamento();
        // The screen only borrows the dialog; the unique_ptr owns it.
        F_eDocCancelamento = dialogo.get();
        // Declared after dialogo, so it is destroyed first: the screen's pointer is null before
        // the dialog is deleted, and no path leaves it dangling.
        struct Libera {
            TF_eDoc* tela;
            ~Libera() { tela->F_eDocCancelamento = nullptr; }
        } libera{this};
        dialogo->imprime = pImprime;
        // Both answers are reset so that those of an earlier cancellation cannot count for this
        // one; cancelamento_nota is tested after the call below.
        justificativa.clear();
        cancelamento_nota = false;
        habilitaControlesImpressao(false, false);
        gerenciaCancelamento(selecao);
        if (cancelamento_nota && tabVisivel(TabSheetNFe)) {
            GroupCancelamento->SetVisible(true);
            GroupCancelamento->SetHeight(50);
            PnlProtocolo->SetVisible(false);
        }
    } catch (const rtl::EAbort&) {
    } catch (const std::exception& e) {
        // Reselecting comes first, for every failure; the red lines follow only for an error that
        // has not been logged yet.
        reselecionarDocumentos(selecao);
        // A note's failure is already in red, above its box.
        if (!dynamic_cast<const ECancelamentoRegistrado*>(&e)) {
            exibirLog(QString(), ui::clRed);
            exibirLog(Mensagem(e), ui::clRed);
        }
    }
}
