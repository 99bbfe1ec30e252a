// The "Documentos" and "Certificados" buttons of the manager screen: trade bills, bank slips, the
// customer's return voucher, the pending-stub report and the pallet voucher of the selected notes, the
// documents dialog of the transport documents, and the certificate form of each note.

#include <functional>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Exportacoes.h"
#include "core/U_Preview.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "printing/documents/U_eDocImpressaoDocumentos.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

namespace {

const QString kNotasChave7 = QStringLiteral("(SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 7)");

// Trade bills of the notes under key 8, one per receivable title (with the species' condition given),
// or one per note for lists whose titles are not split yet.
QString SqlDuplicata(const QString& condicao) {
    return QStringLiteral(
               "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.DATA_EMISSAO, N.VALOR_TOTAL, T.NUMERO_TITULO,\n"
               "       T.DATA_VENCIMENTO, T.VALOR, C.RAZAO_SOCIAL, C.CGC\n"
               "  FROM VELDA_MAT.NOTA_SAIDA N\n"
               "  JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
               "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
               "  LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
               "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
               " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 8)%1\n"
               " ORDER BY N.NOTA_SAIDA, T.NUMERO_TITULO")
        .arg(condicao);
}

QString SqlDuplicataDaNota() {
    return QStringLiteral(
        "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.DATA_EMISSAO, N.VALOR_TOTAL,\n"
        "       TO_CHAR(N.NOTA_SAIDA) || '-1' NUMERO_TITULO, N.DATA_EMISSAO DATA_VENCIMENTO, N.VALOR_TOTAL VALOR,\n"
        "       C.RAZAO_SOCIAL, C.CGC\n"
        "  FROM VELDA_MAT.NOTA_SAIDA N\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 8)\n"
        " ORDER BY N.NOTA_SAIDA");
}

void Reabre(data::Query& q) {
    q.Close();
    q.Open();
}

// Previews a report over its query when the query has rows.
void PreviewSeHouver(ui::Component* owner, data::Query& q, report::Report& r) {
    Reabre(q);
    if (q.IsEmpty()) return;
    TF_Preview preview(owner);
    preview.Execute(&r);
}

}  // namespace

void TF_eDoc::montaDocumentosFollowups() {
    auto prepara = [](data::Query& q, const char* nome, const QString& sql) {
        q.SetDatabase(&Data_Base());
        q.SetName(QString::fromLatin1(nome));
        q.SQL().SetText(sql);
    };
    prepara(Q_Documentos_Financeiros, "Q_Documentos_Financeiros",
            QStringLiteral(
                "SELECT S.CODIGO_EMPRESA, R.DISTRIBUIR,\n"
                "       (SELECT COUNT(*) FROM VELDA_VEN.PEDIDO P2\n"
                "          JOIN VELDA_FIN.CLIENTE C2 ON C2.CODIGO_CLIENTE = P2.CODIGO_CLIENTE\n"
                "          JOIN VELDA_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P2.CODIGO_REPRESENTANTE\n"
                "          JOIN VELDA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO\n"
                "         WHERE P2.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO AND RP.ID_ENTIDADE = C2.ID_ENTIDADE\n"
                "           AND TC.COMPOSICAO = 'R') ZIZEVIDI,\n"
                "       S.SEQUENCIAL_ROMANEIO,\n"
                "       CASE WHEN EC.TIPO = 'CA' THEN 'S' ELSE 'N' END DUPLICATA, S.SEQUENCIAL_NOTA_SAIDA\n"
                "  FROM VELDA_MAT.NOTA_SAIDA S\n"
                "  LEFT JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO\n"
                "  LEFT JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO\n"
                "  LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA EC\n"
                "    ON EC.ID_ESPECIE_COBRANCA = NVL(P.ID_ESPECIE_COBRANCA, S.ID_ESPECIE_COBRANCA)\n"
                " WHERE S.ID_NOTA_FISCAL IN ") +
                kNotasChave7 + QStringLiteral("\n ORDER BY S.SEQUENCIAL_NOTA_SAIDA DESC"));
    prepara(Q_Impressao_Duplicata, "Q_Impressao_Duplicata", SqlDuplicata(QStringLiteral("\n   AND EC.TIPO = 'CA'")));
    prepara(Q_Impressao_Duplicata_MetodoC, "Q_Impressao_Duplicata_MetodoC", SqlDuplicata(QString()));
    prepara(Q_DuplicataSemTitulo, "Q_DuplicataSemTitulo", SqlDuplicataDaNota());
    prepara(Q_Duplicata_Zizevidi, "Q_Duplicata_Zizevidi", SqlDuplicataDaNota());
    prepara(Q_VerificaZizevidi, "Q_VerificaZizevidi",
            QStringLiteral("SELECT COUNT(*) QUANTIDADE FROM VELDA_VEN.PEDIDO P, VELDA_FIN.REPRESENTANTE R\n"
                           " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
                           "   AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND R.ID_TIPO_COMISSAO = 3"));
    // The vouchers of the customer's returns credited on the note: the occurrence, the incoming return
    // note not used yet and the outgoing note.
    prepara(QVoucher, "QVoucher",
            QStringLiteral(
                "SELECT B.ID_BOLETIM_OCORRENCIA_DEV, E.NOTA_ENTRADA, E.SERIE, E.VALOR_TOTAL, S.NOTA_SAIDA,\n"
                "       C.RAZAO_SOCIAL\n"
                "  FROM VELDA_MAT.NOTA_SAIDA S\n"
                "  JOIN VELDA_VEN.BOLETIM_OCORRENCIA_DEV B ON B.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO\n"
                "  JOIN VELDA_MAT.NOTA_ENTRADA E ON E.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV\n"
                "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE\n"
                " WHERE S.ID_NOTA_FISCAL = :ID_NOTAFISCAL AND B.OPCAO_DEVOLUCAO = 'C'\n"
                "   AND NVL(E.VOUCHER_UTILIZADO, 0) = 0\n"
                " ORDER BY E.NOTA_ENTRADA"));
    // Notes of the loading lists' customers whose receipt stub is still missing after the company's days.
    prepara(Q_Relatorio, "Q_Relatorio",
            QStringLiteral(
                "SELECT S.SEQUENCIAL_NOTA_SAIDA, S.NOTA_SAIDA, S.SERIE, S.DATA_EMISSAO, S.VALOR_TOTAL, C.RAZAO_SOCIAL\n"
                "  FROM VELDA_MAT.NOTA_SAIDA S\n"
                "  JOIN VELDA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = S.CODIGO_EMPRESA\n"
                "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE\n"
                " WHERE S.CODIGO_CLIENTE IN (SELECT S2.CODIGO_CLIENTE FROM VELDA_MAT.NOTA_SAIDA S2\n"
                "                             WHERE S2.SEQUENCIAL_ROMANEIO IN\n"
                "                                   (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 14))\n"
                "   AND NVL(PV.IMPRIME_CANHOTO_PENDENTE_FAT, 0) = 1\n"
                "   AND TRUNC(SYSDATE) - TRUNC(S.DATA_EMISSAO) >= NVL(PV.CANHOTO_PENDENTE_DIAS, 0)\n"
                "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_SAIDA_CANHOTO K\n"
                "                    WHERE K.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA)\n"
                "   AND S.DATA_CANCELAMENTO IS NULL AND NVL(S.SITUACAO, 'N') <> 'C'\n"
                "   AND VELDA.PERMISSAO_EMPRESA(S.CODIGO_EMPRESA) = 1\n"
                " ORDER BY C.RAZAO_SOCIAL, S.DATA_EMISSAO, S.NOTA_SAIDA"));
    montaConsultasBoletos();
    montaConsultasFollowups();
    montaFormularioNota();

    btnDocumentos->OnClick = [this](ui::Component& s) { btnDocumentosClick(s); };
    BtnCertificados->OnClick = [this](ui::Component& s) { BtnCertificadosClick(s); };
    btnExportaRomaneioExcel->OnClick = [this](ui::Component& s) { btnExportaRomaneioExcelClick(s); };
    BtnMonitoramento->OnClick = [this](ui::Component& s) { BtnMonitoramentoClick(s); };
    btnTermoCompromisso->OnClick = [this](ui::Component& s) { btnTermoCompromissoClick(s); };
}

void TF_eDoc::btnDocumentosClick(ui::Component&) {
    const QString tipoRemessa = tipoRemessaContaPadrao();
    if (tipoRemessa == QLatin1String("PM") || tipoRemessa == QLatin1String("PA") || tipoRemessa == QLatin1String("PG")) {
        enviarBoletosPlugBoleto();
        return;
    }
    if (tipoRemessa != QLatin1String("SM")) return;

    const bool formulario = LeConfiguracao(QStringLiteral("codigo_pais_empresa")).toInt() == 5860;
    auto habilita = [this, formulario](bool sim) {
        if (formulario)
            habilitaControlesImpressao(sim, false);
        else
            habilitarBotoes(sim, false);
    };
    struct Reabilita {
        std::function<void(bool)> f;
        ~Reabilita() { f(true); }
    } reabilita{habilita};
    habilita(false);

    if (cteAtivo() || abaMDFeAtiva()) {
        LimpaClausulaIn(16);
        try {
            data::Query* ctes = selecionarCTe();
            for (ctes->First(); !ctes->Eof(); ctes->Next())
                InsereClausulaIn(16, ctes->FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
        } catch (...) {
        }
        // The selection is the session's own: committed before the dialog, which only reads it.
        Data_Base().CommitAtOnce();
        {
            auto dialogo = std::make_unique<TF_eDocImpressaoDocumentos>(this);
            dialogo->ShowModal();
        }
        geraNotaEntradaCartaFrete();
        return;
    }

    data::Query& selecao = *selecionarNFe();
    verificaSelecaoAutorizada(selecao);

    LimpaClausulaIn(7);
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        InsereClausulaIn(7, selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    Data_Base().CommitAtOnce();
    Reabre(Q_Documentos_Financeiros);

    const double empresa = Q_Documentos_Financeiros.IsEmpty()
                               ? empresaAtiva()
                               : Q_Documentos_Financeiros.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    const QString ramo = RamoAtividadeEmpresa(int(empresa));
    if (ramo != QLatin1String("FRIG") && ramo != QLatin1String("SOAP")) {
        sql_impressao_duplicata = Q_Impressao_Duplicata.SQL().Text();
    } else if (Q_Documentos_Financeiros.FieldByName(QStringLiteral("ZIZEVIDI"))->AsInteger() <= 0 &&
               Q_Documentos_Financeiros.FieldByName(QStringLiteral("DISTRIBUIR"))->AsString() != QLatin1String("C")) {
        sql_impressao_duplicata = Q_Impressao_Duplicata_MetodoC.SQL().Text();
        Q_VerificaZizevidi.Close();
        Q_VerificaZizevidi.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
            ->SetAsFloat(Q_Documentos_Financeiros.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat());
        Q_VerificaZizevidi.Open();
        if (Q_VerificaZizevidi.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() > 0)
            sql_impressao_duplicata = Q_DuplicataSemTitulo.SQL().Text();
    } else {
        sql_impressao_duplicata = Q_Duplicata_Zizevidi.SQL().Text();
    }

    LimpaClausulaIn(8);
    LimpaClausulaIn(9);
    bool duplicatas = false, boletos = false;
    for (Q_Documentos_Financeiros.First(); !Q_Documentos_Financeiros.Eof(); Q_Documentos_Financeiros.Next()) {
        const double nota = Q_Documentos_Financeiros.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
        if (Q_Documentos_Financeiros.FieldByName(QStringLiteral("DUPLICATA"))->AsString() == QLatin1String("S")) {
            InsereClausulaIn(8, nota);
            duplicatas = true;
        } else {
            InsereClausulaIn(9, nota);
            boletos = true;
        }
    }
    Data_Base().CommitAtOnce();

    auto boleto = std::make_unique<TF_eDocImpressaoBoleto>(&ui::Application::Instance());
    boleto->Empresa = Q_Documentos_Financeiros.IsEmpty()
                          ? empresa
                          : Q_Documentos_Financeiros.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    boleto->EnviaBoletoApenasSeNaoExistir = false;

    if (duplicatas) {
        const QString layout = LeConfiguracao(QStringLiteral("imprime_duplicata")).toString().trimmed().toUpper();
        if (!layout.isEmpty()) {
            static const QStringList homologados{
                QStringLiteral("PADRAO"), QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_DRAMOR"),
                QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_LORVANE"), QStringLiteral("EX_IMPRESSAO_DUPLICATA_DRAMOR")};
            if (!homologados.contains(layout)) {
                ui::MessageDlg(QStringLiteral("Layout de Duplicata (") + layout +
                                   QStringLiteral(") não homologado para o eDoc! Verifique os parametros de "
                                                  "configuração do sistema."),
                               ui::mtWarning, {ui::mbOK});
                LimpaClausulaIn(7);
                LimpaClausulaIn(8);
                LimpaClausulaIn(9);
                Data_Base().CommitAtOnce();
                return;
            }
            if (layout == QLatin1String("PADRAO")) {
                PreviewSeHouver(this, boleto->Q_Duplicata, boleto->ppRpDuplicata);
            } else {
                TF_eDoc* tela = this;
                ImprimeConfigurada<TImpressaoDuplicataEDoc>(
                    layout, QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"), &tela);
            }
        }
    }

    if (boletos) {
        if (titulosBaixados())
            ui::MessageDlg(QStringLiteral("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser "
                                          "feito direto no programa de Títulos a Receber."),
                           ui::mtWarning, {ui::mbOK});
        else if (validaHomologacaoBoletos())
            boleto->GerenciarGeracaoBoleto(opVisualizar, true, false);
    }

    const double notaAtual = selecao.IsEmpty() ? 0 : selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
    QVoucher.Close();
    QVoucher.ParamByName(QStringLiteral("ID_NOTAFISCAL"))->SetAsFloat(notaAtual);
    QVoucher.Open();
    if (!QVoucher.IsEmpty()) {
        report::Report ppVoucher(QStringLiteral("ppVoucher"));
        ppVoucher.Title = QStringLiteral("Voucher");
        ppVoucher.Detail.Height = 30;
        ppVoucher.Detail.Add<report::Label>(QStringLiteral("lblVoucher"), QStringLiteral("VOUCHER DE DEVOLUÇÃO"), 0, 0, 80, 6);
        ppVoucher.Detail.Add<report::DBText>(QStringLiteral("txtCliente"), QStringLiteral("RAZAO_SOCIAL"), 0, 8, 120, 6);
        ppVoucher.Detail.Add<report::DBText>(QStringLiteral("txtNotaEntrada"), QStringLiteral("NOTA_ENTRADA"), 0, 16, 30, 6);
        ppVoucher.Detail.Add<report::DBText>(QStringLiteral("txtSerie"), QStringLiteral("SERIE"), 32, 16, 15, 6);
        ppVoucher.Detail.Add<report::DBText>(QStringLiteral("txtValor"), QStringLiteral("VALOR_TOTAL"), 50, 16, 40, 6);
        ppVoucher.Detail.Add<report::DBText>(QStringLiteral("txtNotaSaida"), QStringLiteral("NOTA_SAIDA"), 100, 16, 30, 6);
        ppVoucher.SetDataPipeline(report::PipelineDe(QVoucher));
        TF_Preview preview(this);
        preview.Execute(&ppVoucher);
    }

    LimpaClausulaIn(7);
    LimpaClausulaIn(8);
    LimpaClausulaIn(9);
    Data_Base().CommitAtOnce();
    FechaConsultasForm(*boleto);
    boleto.reset();

    // The pending-stub report and the pallet voucher never stop the click.
    try {
        report::Report ppRelatorio(QStringLiteral("ppRelatorio"));
        ppRelatorio.Title = QStringLiteral("Canhotos Pendentes");
        ppRelatorio.PageHeader.Height = 10;
        ppRelatorio.PageHeader.Add<report::Label>(QStringLiteral("lblTitulo"), QStringLiteral("Notas com Canhoto Pendente"), 0, 0,
                                              120, 6);
        ppRelatorio.Detail.Height = 6;
        ppRelatorio.Detail.Add<report::DBText>(QStringLiteral("txtCliente"), QStringLiteral("RAZAO_SOCIAL"), 0, 0, 90, 5);
        ppRelatorio.Detail.Add<report::DBText>(QStringLiteral("txtNota"), QStringLiteral("NOTA_SAIDA"), 92, 0, 25, 5);
        ppRelatorio.Detail.Add<report::DBText>(QStringLiteral("txtEmissao"), QStringLiteral("DATA_EMISSAO"), 120, 0, 30, 5);
        ppRelatorio.Detail.Add<report::DBText>(QStringLiteral("txtValor"), QStringLiteral("VALOR_TOTAL"), 155, 0, 35, 5);
        ppRelatorio.SetDataPipeline(report::PipelineDe(Q_Relatorio));
        PreviewSeHouver(this, Q_Relatorio, ppRelatorio);
    } catch (...) {
    }
    try {
        if (notaAtual > 0) imprimirValePallet(notaAtual);
    } catch (...) {
    }
}

void TF_eDoc::verificaSelecaoAutorizada(data::Query& selecao) {
    int contador = 0;
    QString recusadas;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        ++contador;
        const QString situacao = selecao.FieldByName(QStringLiteral("SITUACAO"))->AsString();
        const bool digitadaOuProcessando = situacao == QLatin1String("D") || situacao == QLatin1String("P");
        if (situacao != QLatin1String("A") &&
            (!digitadaOuProcessando || selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1)) {
            if (!recusadas.isEmpty()) recusadas += QLatin1Char(',');
            recusadas += selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        }
    }
    if (!recusadas.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Não é permitido a impressão dos Documentos da(s) nota(s) ") + recusadas +
                           QStringLiteral(" pois somente é permitido a impressão de Documentos de notas fiscais "
                                          "Autorizadas ou Emitidas em Contingência! "),
                       ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
    if (contador == 0) {
        ui::MessageDlg(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "), ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
}

bool TF_eDoc::titulosBaixados() {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral(
        "SELECT COUNT(*) ABERTOS FROM VELDA_FIN.TITULO_RECEBER T\n"
        "  JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
        " WHERE R.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 9)\n"
        "   AND T.DATA_BAIXA IS NULL"));
    Q.Open();
    return Q.FieldByName(QStringLiteral("ABERTOS"))->AsInteger() == 0;
}

void TF_eDoc::habilitaControlesImpressao(bool habilitar, bool habilitarCasoException) {
    btnImprimeNota->SetEnabled(habilitar);
    btnCancelaIntegral->SetEnabled(habilitar);
    btnDocumentosImpressao->SetEnabled(habilitar || habilitarCasoException);
    btnComprovanteImpressao->SetEnabled(habilitar || habilitarCasoException);
    btnCancelaFormulario->SetEnabled(habilitar && PageControl1->ActivePage() == TabSheetRomaneio);
}

void TF_eDoc::BtnCertificadosClick(ui::Component&) {
    data::Query& selecao = *selecionarNFe();
    verificaSelecaoAutorizada(selecao);
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        auto certificado = std::make_unique<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(this, &selecao);
        certificado->ShowModal();
    }
}
