// TF_Nota_Entrada_Detalhe_Novo: the entry category's rules. The category decides the participant kind,
// the number, species and series proposed for the note, and the switches the rest of the screen reads.

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Shorthand for the header dataset, which belongs to the other form. It dereferences
// F_Nota_Entrada_Novo without a test, so both handlers check that pointer first, before anything
// here is called.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

// Finds the field by name on each call, so a write goes to whatever record the header dataset is
// on. The result is used without a null test, so the name must exist in Q_Nota_Entrada.
data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// A null column reads as 0, which makes an unset flag and a flag switched off the same thing. Code
// that must tell them apart has to test IsNull itself, as the purchase order rule near the end of
// DBEdit28Exit does.
int Inteiro(data::Query& q, const char* coluna) {
    data::Field* f = q.FieldByName(QLatin1String(coluna));
    return f->IsNull() ? 0 : f->AsInteger();
}

// The company's parameters for the header's company.
void AbreParametros(data::Query& q) {
    // Closed before the parameter changes, so that the reopened query runs with the company that
    // is in the header now.
    q.Close();
    q.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
    q.Open();
}

// The model's series in its number format ("000" turns "1" into "001"); unchanged without a format or
// when the series is not a number.
QVariant SerieFormatada(const QVariant& serie, const QVariant& formato) {
    if (serie.isNull() || formato.isNull()) return serie;
    bool ok = false;
    // Going through a number also drops leading zeros already there: "0001" with format "000"
    // becomes 1 and then "001". Text such as "A1" fails the conversion and is returned as it came.
    const qlonglong n = serie.toString().trimmed().toLongLong(&ok);
    if (!ok) return serie;
    const QString f = formato.toString();
    // Only the zeros of the format count, and they give a minimum width. With "000" the width is
    // 3, so "1" becomes "001", while "1234" is longer and stays whole because rightJustified does
    // not cut by default.
    const int casas = int(f.count(QLatin1Char('0')));
    return QString::number(n).rightJustified(casas, QLatin1Char('0')).trimmed();
}

}  // namespace

// Applies the category in a fixed order: switches needed even when browsing, then the category's
// name, its rules, and last the panels that depend on them. SERIE, ESPECIE and NOTA_ENTRADA may be
// written by several blocks in one pass and the last write wins, so moving a block changes what
// the note is given. b_categoriaClick also calls this after a search.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit(ui::Component& sender) {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    data::Query& parametros = Q_Parametros;
    // Opened ahead of the state test below, so the parameters follow the header's company even
    // when the note is only being viewed.
    AbreParametros(parametros);
    const QVariant categoria = Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value();
    {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT IMPRIME_NOTA_DEVOLUCAO, NOTA_TRANSFERENCIA_ICMS, NFE_ESTORNO FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA\n"
            " WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = :CATEGORIA"));
        q.ParamByName(QStringLiteral("CATEGORIA"))->SetValue(categoria);
        q.Open();
        // With no matching row the three switches keep the values they had.
        if (!q.IsEmpty()) {
            // The flag is inverted: 0 or null gives true, and any other value gives false.
            v_atualiza_boletim = Inteiro(q, "IMPRIME_NOTA_DEVOLUCAO") == 0;
            NFE_transferenciaICMS = Inteiro(q, "NOTA_TRANSFERENCIA_ICMS");
            NFeEstorno = Inteiro(q, "NFE_ESTORNO");
        }
    }
    // Browsing stops here. What follows writes to the record or sets up the inputs, which makes
    // sense only while the note is being edited or inserted.
    const data::TDataSetState estado = Nota().State();
    if (estado != data::dsEdit && estado != data::dsInsert) return;
    // Separates proposing from preserving: most defaults are written only on insert, so that
    // reopening an existing note does not replace what was stored in it.
    const bool inserindo = estado == data::dsInsert;
    // Hidden first, and shown again further down only if the category is found and asks for
    // related documents.
    tsDocumentosRelacionados->SetTabVisible(false);

    // The name, among the categories the user may choose.
    if (inserindo || Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value() != Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->OldValue()) {
        // On an edit this lookup runs only when the code differs from the stored one. An old note
        // therefore keeps its category name even if the category has since been deactivated or the
        // user has lost access to it.
        data::Query nome(&Data_Base());
        nome.SQL().SetText(QStringLiteral(
            "SELECT C.DESCRICAO, C.NOTA_COMPLEMENTO FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
            " WHERE C.SEQUENCIAL_CATEGORIA_NOTA_ENT = :CATEGORIA AND C.ATIVA = 1\n"
            "   AND (NVL(C.UTILIZA_PERMISSAO_USUARIO, 0) = 0 OR EXISTS (SELECT 1 FROM VELDA_MAT.CATEGORIA_ENTRADA_USUARIO U\n"
            "        WHERE U.SEQUENCIAL_CATEGORIA_ENTRADA = C.SEQUENCIAL_CATEGORIA_NOTA_ENT AND U.USERNAME = USER))"));
        nome.ParamByName(QStringLiteral("CATEGORIA"))->SetValue(categoria);
        nome.Open();
        // An unknown, inactive or forbidden code leaves the name blank, but does not stop the
        // method.
        if (nome.IsEmpty()) {
            Campo("NOME_CATEGORIA")->SetAsString(QString());
            Campo("CATEGORIA_NOTA_COMPLEMENTO")->Clear();
        } else {
            Campo("NOME_CATEGORIA")->SetValue(nome.FieldByName(QStringLiteral("DESCRICAO"))->Value());
            Campo("CATEGORIA_NOTA_COMPLEMENTO")->SetValue(nome.FieldByName(QStringLiteral("NOTA_COMPLEMENTO"))->Value());
        }
    }

    // Unlike the name lookup, this query does not filter by ATIVA or by user, so a note in a
    // deactivated category still gets its rules. The LEFT JOIN keeps the category when it has no
    // document model; the model columns then come back null.
    data::Query cat(&Data_Base());
    cat.SQL().SetText(QStringLiteral(
        "SELECT C.*, M.CODIGO CODIGO_MODELO_DOCUMENTO_EFD, M.DESCRICAO DESC_MODELO_DOCUMENTO_EFD,\n"
        "       M.SERIE_PADRAO, M.FORMATO_SERIE\n"
        "  FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
        "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD\n"
        " WHERE C.SEQUENCIAL_CATEGORIA_NOTA_ENT = :CATEGORIA"));
    cat.ParamByName(QStringLiteral("CATEGORIA"))->SetValue(categoria);
    cat.Open();
    // Set outside the block below so that a missing category or another calculation method puts it
    // back to 0 instead of leaving the last value.
    vInformarQtdeAuxMovEstoque =
        !cat.IsEmpty() && F_Nota_Entrada_Novo->vCalculoFaturamento == QLatin1String("METODO_M")
            ? Inteiro(cat, "INFORMAR_QTDE_AUX_MOV_ESTOQUE")
            : 0;
    if (!cat.IsEmpty()) {
        // True only for exactly 1; null, 0 and 2 all give false. The members filled through
        // Inteiro keep the raw number, which matters where a third value has its own meaning, as
        // with v_credito_icms_ativo_permanente.
        auto um = [&cat](const char* c) { return Inteiro(cat, c) == 1; };
        vNFE_Produtor_Rural = Inteiro(cat, "NFE_PRODUTOR_RURAL");
        utiliza_registroc100 = Inteiro(cat, "EFD_REGISTROC100");
        vObrigatorioTituloPagar = Inteiro(cat, "OBRIGATORIO_TITULO_PAGAR");
        vRealizaApontamentoRetornoNotaRemessa = Inteiro(cat, "REALIZAR_APONTAMENTO_RET_REM");
        utilizaQuantidadeCaixa = Inteiro(cat, "UTILIZA_QUANTIDADE_CAIXA");
        valida_comissao = um("VALIDA_COMISSAO");
        valida_comissao_compra = um("VALIDA_COMISSAO_COMPRA");
        valida_fechamento_frete_compra = um("VALIDA_FECHAMENTO_FRETE_COMPRA");
        vNF_Frete = Inteiro(cat, "FRETE");
        solicitarBoletimOcorrencia = Inteiro(cat, "SOLICITAR_BOLETIM_OCORRENCIA");
        // Copied only on insert; an existing note keeps its own freight, CIAP and service order
        // settings even if the category has changed since.
        if (inserindo) {
            Campo("EH_FRETE")->SetValue(cat.FieldByName(QStringLiteral("FRETE"))->Value());
            Campo("CREDITO_CIAP")->SetValue(cat.FieldByName(QStringLiteral("CREDITO_CIAP"))->Value());
            Campo("EXIGE_OS_MNT_APLICACAO_DIRETA")
                ->SetValue(cat.FieldByName(QStringLiteral("EXIGE_OS_MNT_APLICACAO_DIRETA"))->Value());
        }
        Campo("IMPRIME_NOTA")->SetValue(cat.FieldByName(QStringLiteral("IMPRIME_NOTA_DEVOLUCAO"))->Value());
        const QVariant seriePadrao = SerieFormatada(cat.FieldByName(QStringLiteral("SERIE_PADRAO"))->Value(),
                                                    cat.FieldByName(QStringLiteral("FORMATO_SERIE"))->Value());
        if (inserindo) {
            Campo("CODIGO_MODELO_DOCUMENTO")->SetValue(cat.FieldByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO_EFD"))->Value());
            Campo("DESCRICAO_MODELO_DOCUMENTO")->SetValue(cat.FieldByName(QStringLiteral("DESC_MODELO_DOCUMENTO_EFD"))->Value());
            Campo("ID_MODELO_DOCUMENTO_EFD")->SetValue(cat.FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"))->Value());
            // A first proposal only. The return, own-issue and typed-note blocks below may write
            // SERIE again.
            Campo("SERIE")->SetValue(seriePadrao);
            v_codigo_modelo_documento_old = Campo("CODIGO_MODELO_DOCUMENTO")->AsString();
        }
        ExibeChaveAcesso();
        v_credito_icms_ativo_permanente = Inteiro(cat, "CREDITO_ICMS_ATIVO_PERMANENTE");
        // Applies on edit as well as on insert. Later blocks that load the model's defaults write
        // the same two fields, so two of them repeat this assignment afterwards.
        if (vNFE_Produtor_Rural == 1) {
            Campo("ESPECIE")->SetValue(parametros.FieldByName(QStringLiteral("ESPECIE_NFE_ENT_PRODUTOR_RURAL"))->Value());
            Campo("SERIE")->SetValue(parametros.FieldByName(QStringLiteral("SERIE_NFE_ENT_PRODUTOR_RURAL"))->Value());
        }
        // Values of a fixed-asset ICMS credit note come from the asset records, not typed.
        ui::DBEdit* valores[] = {DBEdit7, DBEdit8, DBEdit9, DBEdit29, DBEdit10};
        if (v_credito_icms_ativo_permanente != 1) {
            for (ui::DBEdit* e : valores) {
                e->SetEnabled(true);
                e->SetColor(ui::clWindow);
            }
            // There are three cases, not two: 0 or null opens both the values and the title
            // buttons, 1 locks both, and another value such as 2 opens the values but keeps the
            // titles from being added, changed or deleted.
            const bool titulos = v_credito_icms_ativo_permanente == 0;
            for (ui::SpeedButton* b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento}) b->SetEnabled(titulos);
            for (ui::MenuItem* m : {Adiciona2, Modifica2, Exclui2}) m->SetEnabled(titulos);
        } else {
            // Zeroed before the boxes are locked, so no amount typed under another category
            // remains where the user can no longer change it.
            for (const char* c : {"TOTAL_PRODUTOS", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_SERVICO", "VALOR_TOTAL"})
                Campo(c)->SetAsFloat(0);
            for (ui::DBEdit* e : valores) {
                e->SetEnabled(false);
                e->SetColor(ui::clMenu);
            }
            for (ui::SpeedButton* b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento}) b->SetEnabled(false);
            for (ui::MenuItem* m : {Adiciona2, Modifica2, Exclui2}) m->SetEnabled(false);
        }
        // The titles stay viewable in every case.
        GrTitulo->SetEnabled(true);

        // Additional information for the tax authority on an ICMS transfer.
        grpInformacoesfisco->SetVisible(false);
        // The group is hidden while it takes half the width of GroupBox4, then shown only for a
        // transfer. That switch was read by the first query of this method.
        grpInformacoesfisco->SetWidth(GroupBox4->Width() / 2);
        grpInformacoesfisco->SetVisible(NFE_transferenciaICMS == 1);
        PnRecepcao->SetVisible(um("SOLICITA_NUMERO_RECEPCAO"));
        Estoque = Inteiro(cat, "ESTOQUE");
        // Freight: the destination state and the cost distribution's top bar.
        TabSheetFrete->SetTabVisible(false);
        const bool frete = um("FRETE");
        if (frete) {
            pnDistribuicaoFinanceiraTopo->SetVisible(true);
            Label63->SetVisible(true);
            DBLookupComboBox1->SetVisible(true);
            // Reopened each time so that the list of states is read afresh for the combo box.
            Q_UF.Close();
            Q_UF.Open();
        } else {
            Label63->SetVisible(false);
            DBLookupComboBox1->SetVisible(false);
            Q_UF.Close();
            // Without freight the combo is hidden, so its value is cleared too; otherwise a
            // destination state chosen earlier would stay in the note unseen.
            Campo("UF_DESTINO")->Clear();
        }
        // Taxes, equipment and invoice tabs.
        if (Inteiro(cat, "LIVRO_FISCAL") == 0 && Inteiro(cat, "CONTA_DEBITO") == 0) {
            TabSheetImpostos->SetTabVisible(false);
        } else {
            TabSheetImpostos->SetTabVisible(true);
            // INCLUIR_ESC_PIS_COFINS does not open the tab by itself; it only adds this group once
            // the tab is open. With LIVRO_FISCAL 0, CONTA_DEBITO 1 and INCLUIR_ESC_PIS_COFINS 1
            // both groups show, but with CONTA_DEBITO 0 the whole tab is hidden.
            GrIcmsIpi->SetVisible(um("LIVRO_FISCAL") || um("INCLUIR_ESC_PIS_COFINS"));
            GrOutrosImpostos->SetVisible(um("CONTA_DEBITO"));
        }
        TabSheetEquipamento->SetTabVisible(um("INFORMAR_EQUIPAMENTO_ITEM"));
        TabInvoice->SetTabVisible(um("UTILIZA_INVOICE"));

        // The order groups of the header.
        if (um("SOLICITAR_BOLETIM_OCORRENCIA")) {
            // The branches exclude each other and the first match wins: occurrence report, then
            // supply order, then expense contract, then the ordinary order group. A category with
            // both of the first two flags is treated as an occurrence report.
            GroupBox6->SetVisible(true);
            GroupBox1->SetVisible(false);
            gbOrdemAbastecimento->SetVisible(false);
            solicita_boletim_ocorrencia = 1;
            exige_ordem_abastecimento = 0;
            // The only branch that can show the financial rule; the others hide it, and so does
            // the animal purchase order below.
            GRB_RegraFinanceira->SetVisible(NovaDevolucaoFinanceira());
        } else if (um("EXIGE_ORDEM_ABASTECIMENTO")) {
            GroupBox6->SetVisible(false);
            GRB_RegraFinanceira->SetVisible(false);
            GroupBox1->SetVisible(false);
            gbOrdemAbastecimento->SetVisible(true);
            solicita_boletim_ocorrencia = 0;
            exige_ordem_abastecimento = 1;
        } else if (um("CONTRATO_DESPESA")) {
            grbContratoDespesas->SetVisible(true);
            for (ui::Control* c : std::initializer_list<ui::Control*>{GroupBox1, GroupBox6, GRB_RegraFinanceira,
                                                                        gbOrdemAbastecimento, gbCartaFrete,
                                                                        groupOrdemCompraAnimais})
                c->SetVisible(false);
            solicita_boletim_ocorrencia = exige_ordem_abastecimento = 0;
            contrato_despesa = 1;
        } else {
            grbContratoDespesas->SetVisible(false);
            GroupBox1->SetVisible(true);
            GroupBox6->SetVisible(false);
            GRB_RegraFinanceira->SetVisible(false);
            gbOrdemAbastecimento->SetVisible(false);
            solicita_boletim_ocorrencia = exige_ordem_abastecimento = 0;
            contrato_despesa = 0;
        }
        // Tested after the chain and not as part of it, so it overrides the groups chosen there.
        // It also takes back solicita_boletim_ocorrencia, which later decides whether SpeedButton8
        // and SpeedButton9 are enabled.
        if (um("EXIGE_ORDEM_COMPRA_ANIMAIS")) {
            GroupBox6->SetVisible(false);
            GRB_RegraFinanceira->SetVisible(false);
            GroupBox1->SetVisible(false);
            solicita_boletim_ocorrencia = 0;
            groupOrdemCompraAnimais->SetVisible(true);
        } else {
            groupOrdemCompraAnimais->SetVisible(false);
        }
        // Depends on the system's configuration, not on the category. A setting that is empty or
        // not a number converts to 0 and hides the tab.
        tbsContabil->SetTabVisible(LeConfiguracao(QStringLiteral("UTILIZA_OBJETO_CUSTO_ENTRADA")).toInt() == 1);
        // Transport: 88 register, import, reversal, or a transport document model.
        const QString modelo = Campo("CODIGO_MODELO_DOCUMENTO")->AsString();
        // The model is read from the note, not from the category, so on an edit the stored model
        // decides. Any one condition is enough: model "57" brings up transport even with every
        // category flag at 0.
        const bool transporte = um("REGISTRO_88_GRF") || um("IMPORTACAO") || um("NFE_ESTORNO") ||
                                modelo == QLatin1String("57") || modelo == QLatin1String("63") ||
                                modelo == QLatin1String("67") || NFeEstorno == 1;
        data::Field* placa = Campo("PLACA_VEICULO");
        if (transporte) {
            tbsTransporte->SetTabVisible(true);
            // Three letters, a space, a digit, a letter or digit, and two digits, so both "ABC
            // 1234" and "ABC 1D23" fit. Without transport the mask is removed.
            placa->SetEditMask(QStringLiteral("LLL 0A00"));
            if (um("IMPORTACAO") || NFeEstorno == 1) PnlQuantVol->SetVisible(true);
        } else {
            tbsTransporte->SetTabVisible(false);
            placa->SetEditMask(QString());
            PnlQuantVol->SetVisible(false);
        }
        ui::Control* controlesTransporte[] = {Label18, DBEdit14, DBEdit15, DBEdit13, Label16, b_transportadora,
                                              Label20, b_modalidade, DBText18, DBText19, DBEdit17};
        if (frete && !transporte) {
            // Only the freight modality is asked for.
            PnlTransporte->SetVisible(true);
            for (ui::Control* c : controlesTransporte) c->SetVisible(false);
        } else if (transporte) {
            for (ui::Control* c : controlesTransporte) c->SetVisible(true);
        }

        // Participant kind: a return comes from a client.
        const bool devolucao = Inteiro(cat, "DEVOLUCAO") == 1;
        // Together with devolucao this decides who numbers the note: our own sequence, or the
        // document the user types from.
        const bool emiteNota = Inteiro(cat, "IMPRIME_NOTA_DEVOLUCAO") == 1;
        HabilitaFornecedorOuCliente(devolucao ? 1 : 0);
        // The participant of the other kind is cleared, on edits as well, so a note does not keep
        // both a supplier and a client. A return loses CODIGO_FORNECEDOR, anything else loses
        // CODIGO_CLIENTE.
        Campo(devolucao ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE")->Clear();
        if (devolucao && inserindo && emiteNota && Inteiro(parametros, "CONTROLA_NUMERACAO_NOTA") != 1 &&
            Campo("SITUACAO")->AsString() != QLatin1String("F")) {
            // The model's defaults, or the producer's series and species.
            data::Query padrao(&Data_Base());
            padrao.SQL().SetText(QStringLiteral(
                "SELECT ESPECIE_PADRAO, SERIE_PADRAO, FORMATO_SERIE FROM VELDA_FIS.MODELO_DOCUMENTO_EFD\n"
                " WHERE CODIGO = :codigo_modelo_documento"));
            padrao.ParamByName(QStringLiteral("codigo_modelo_documento"))
                ->SetValue(Campo("CODIGO_MODELO_DOCUMENTO")->Value());
            padrao.Open();
            if (!padrao.IsEmpty()) {
                const QVariant serie = padrao.FieldByName(QStringLiteral("SERIE_PADRAO"))->Value();
                const QVariant formato = padrao.FieldByName(QStringLiteral("FORMATO_SERIE"))->Value();
                if (!serie.isNull()) Campo("SERIE")->SetValue(serie);
                Campo("ESPECIE")->SetValue(padrao.FieldByName(QStringLiteral("ESPECIE_PADRAO"))->Value());
                // Replaces the raw series written two lines above: "1" with format "000" ends as
                // "001". Without a format the raw value stands.
                if (!formato.isNull()) Campo("SERIE")->SetValue(SerieFormatada(serie, formato));
            }
            if (vNFE_Produtor_Rural == 1) {
                Campo("ESPECIE")->SetValue(parametros.FieldByName(QStringLiteral("ESPECIE_NFE_ENT_PRODUTOR_RURAL"))->Value());
                Campo("SERIE")->SetValue(parametros.FieldByName(QStringLiteral("SERIE_NFE_ENT_PRODUTOR_RURAL"))->Value());
            }
        }
        if (devolucao && inserindo && emiteNota && Inteiro(parametros, "CONTROLA_NUMERACAO_NOTA") == 1) {
            // Series and species must be in place before the number is looked up, because the
            // query below takes both from the note.
            Campo("SERIE")->SetValue(parametros.FieldByName(QStringLiteral("SERIE_MATERIA_PRIMA"))->Value());
            Campo("ESPECIE")->SetValue(parametros.FieldByName(QStringLiteral("ESPECIE_MATERIA_PRIMA"))->Value());
            // A number already present is kept, so leaving the category field a second time during
            // the same insert does not look for another one here.
            if (Campo("NOTA_ENTRADA")->IsNull()) {
                data::Query q(&Data_Base());
                // Outgoing notes and incoming notes with ORIGEM 'D' share one sequence per
                // company, species and series. If the highest numbers are 120 outgoing and 125
                // incoming, the result is 126; with no notes at all NVL makes it 1. Leaving out
                // either half could propose a number already in use.
                q.SQL().SetText(QStringLiteral(
                    "SELECT NVL(MAX(NUMERO), 0) + 1 PROXIMO FROM (\n"
                    "  SELECT NOTA_SAIDA NUMERO FROM VELDA_MAT.NOTA_SAIDA\n"
                    "   WHERE CODIGO_EMPRESA = :empresa AND ESPECIE = :especie AND SERIE = :serie\n"
                    "  UNION ALL\n"
                    "  SELECT NOTA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA\n"
                    "   WHERE CODIGO_EMPRESA = :empresa AND ESPECIE = :especie AND SERIE = :serie AND ORIGEM = 'D')"));
                q.ParamByName(QStringLiteral("empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
                q.ParamByName(QStringLiteral("especie"))->SetValue(Campo("ESPECIE")->Value());
                q.ParamByName(QStringLiteral("serie"))->SetValue(Campo("SERIE")->Value());
                q.Open();
                Campo("NOTA_ENTRADA")->SetAsFloat(q.FieldByName(QStringLiteral("PROXIMO"))->AsFloat());
            }
        }

        // The origin note of a complement.
        const bool complemento = um("NOTA_COMPLEMENTO");
        for (ui::Control* c : std::initializer_list<ui::Control*>{LblNFOrigem, dbNFOrigem, b_NF_Origem,
                                                                    LblSerieComplemento, dbSerieOrigem})
            c->SetVisible(complemento);
        // A category that is not a complement also drops the origin note's number and series,
        // which would otherwise stay in the record behind hidden boxes.
        if (!dbNFOrigem->Visible()) Campo("NOTA_COMPLEMENTO")->Clear();
        if (!dbSerieOrigem->Visible()) Campo("SERIE_COMPLEMENTO")->Clear();

        // Own-issued electronic note, or a note typed from the supplier's document.
        ui::DBEdit* numeracao[] = {DBEdit2, DBEdit3, DBEdit4, DBEdit25, DBEdit30};
        // Only prepared here; it is opened in the branch for typed notes, once the note's model is
        // known.
        data::Query especieSerie(&Data_Base());
        especieSerie.SQL().SetText(QStringLiteral(
            "SELECT ESPECIE_PADRAO, SERIE_PADRAO, FORMATO_SERIE FROM VELDA_FIS.MODELO_DOCUMENTO_EFD\n"
            " WHERE CODIGO = :codigo_modelo_documento"));
        if (F_Nota_Entrada_Novo->utiliza_nfe == 1 && emiteNota) {
            if (inserindo) {
                // DS for a return and NE for other entries, but the rural producer test further
                // down replaces either with NEP. A return under a rural producer category
                // therefore asks for a NEP number while its series and species still come from the
                // return parameters.
                QString tipo = devolucao ? QStringLiteral("DS") : QStringLiteral("NE");
                Campo("SERIE")->SetValue(parametros.FieldByName(devolucao ? QStringLiteral("SERIE_DEVOLUCAO_SAIDA")
                                                                          : QStringLiteral("SERIE_MATERIA_PRIMA"))
                                             ->Value());
                Campo("ESPECIE")->SetValue(parametros
                                               .FieldByName(devolucao ? QStringLiteral("ESPECIE_DEVOLUCAO_SAIDA")
                                                                      : QStringLiteral("ESPECIE_MATERIA_PRIMA"))
                                               ->Value());
                if (vNFE_Produtor_Rural == 1) tipo = QStringLiteral("NEP");
                // Closed and reopened so that the number belongs to this company and note type.
                // The result replaces any number proposed by the block for controlled numbering
                // above, which is why this one has to run later.
                Q_NumeroNFe.Close();
                Q_NumeroNFe.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
                Q_NumeroNFe.ParamByName(QStringLiteral("TIPO_NOTA"))->SetAsString(tipo);
                Q_NumeroNFe.Open();
                Campo("NOTA_ENTRADA")->SetValue(Q_NumeroNFe.FieldByName(QStringLiteral("NUMERO"))->Value());
                // The next-number query above counts incoming notes only when they carry this 'D'.
                Campo("ORIGEM")->SetAsString(QStringLiteral("D"));
            }
            // Locked on edits too: the numbering of an own-issued note is assigned, not typed.
            for (ui::DBEdit* e : numeracao) e->SetEnabled(false);
        } else {
            // Incoming notes marked 'M' stay out of the next-number query, which takes only 'D'
            // from NOTA_ENTRADA.
            if (inserindo) Campo("ORIGEM")->SetAsString(QStringLiteral("M"));
            for (ui::DBEdit* e : numeracao) e->SetEnabled(true);
            // In situation "F" this branch leaves series and species alone, including the rural
            // producer override.
            if (Campo("SITUACAO")->AsString() != QLatin1String("F")) {
                especieSerie.ParamByName(QStringLiteral("codigo_modelo_documento"))
                    ->SetValue(Campo("CODIGO_MODELO_DOCUMENTO")->Value());
                especieSerie.Open();
                if (!especieSerie.IsEmpty()) {
                    const QVariant serie = especieSerie.FieldByName(QStringLiteral("SERIE_PADRAO"))->Value();
                    // The series of an existing note is the supplier's: only an empty one is proposed.
                    const bool proporSerie = inserindo || Campo("SERIE")->AsString().trimmed().isEmpty();
                    // An existing note with series "7" keeps it, while a blank one may receive
                    // "001". A model without a default series writes nothing in either case.
                    if (!serie.isNull() && proporSerie)
                        Campo("SERIE")->SetValue(
                            SerieFormatada(serie, especieSerie.FieldByName(QStringLiteral("FORMATO_SERIE"))->Value()));
                    const QVariant especie = especieSerie.FieldByName(QStringLiteral("ESPECIE_PADRAO"))->Value();
                    // Stricter than the series: on an edit the species is not proposed even when
                    // it is empty.
                    if (inserindo && !especie.isNull()) Campo("ESPECIE")->SetValue(especie);
                }
                // Placed after the model's defaults so that the producer's values win, and outside
                // the IsEmpty test so that they apply even when the model has no row.
                if (vNFE_Produtor_Rural == 1) {
                    Campo("ESPECIE")->SetValue(parametros.FieldByName(QStringLiteral("ESPECIE_NFE_ENT_PRODUTOR_RURAL"))->Value());
                    Campo("SERIE")->SetValue(parametros.FieldByName(QStringLiteral("SERIE_NFE_ENT_PRODUTOR_RURAL"))->Value());
                }
            }
        }
    }
    if (!cat.IsEmpty()) {
        auto um = [&cat](const char* c) { return Inteiro(cat, c) == 1; };
        tsDocumentosRelacionados->SetTabVisible(um("RELACIONAR_DOCUMENTOS"));
        grpRecepcaoFisica->SetVisible(um("POSSUI_RECEPCAO_FISICA") || um("SOLICITAR_BOLETIM_OCORRENCIA") ||
                                      um("POSSUI_RECEPCAO_MATERIAL"));
        // Needs both flags; an import without the second one does not count.
        v_nf_importacao_cat108 = um("IMPORTACAO") && um("PORTARIA_CAT108_2013");
    }
    // IsNull is tested here because null means that the category has no say and the current value
    // stays. Inteiro would turn it into 0, which means not required.
    if (!cat.IsEmpty() && !cat.FieldByName(QStringLiteral("OBRIGATORIO_ORDEM_COMPRA"))->IsNull())
        obriga_ordem_compra = cat.FieldByName(QStringLiteral("OBRIGATORIO_ORDEM_COMPRA"))->AsInteger();
    data::Query wf(&Data_Base());
    wf.SQL().SetText(QStringLiteral(
        "SELECT NVL(MAX(ATIVO), 0) ATIVO FROM VELDA_GER.GRUPO_WORKFLOW WHERE ID_TABELA_BASE = 1"));
    wf.Open();
    // MAX without GROUP BY gives one row even when no group exists, and NVL then makes it 0. One
    // active group is enough for 1.
    utiliza_workflow = Inteiro(wf, "ATIVO");
    // The requester is asked for only when the workflow is on and neither a purchase order nor an
    // expense contract applies, so this has to come after all three have been set.
    panel_Solicitante->SetVisible(utiliza_workflow == 1 && obriga_ordem_compra == 0 && contrato_despesa == 0);
    // Reads the visibility set by the order groups above, so it must follow them. The right-hand
    // panel then copies the height to stay level.
    Panel1->SetHeight(grbContratoDespesas->Visible() ? 320 : 220);
    pnTopoDireito->SetHeight(Panel1->Height());
    // Commission and freight closings the note refers to.
    if (valida_comissao) {
        // Commission comes first: when valida_comissao is set, the purchase and freight closings
        // are not offered.
        PnlContaCorrente->SetVisible(true);
        Pnl_FechamentoComissaEntidade->SetVisible(false);
    } else if (valida_comissao_compra || valida_fechamento_frete_compra) {
        PnlContaCorrente->SetVisible(false);
        Pnl_FechamentoComissaEntidade->SetVisible(true);
        Pnl_FechamentoComissaEntidade->SetAlign(ui::alTop);
        // The two closings share one panel, and the caption tells them apart. If both flags are
        // set it reads as the purchase commission.
        Lb_ComissaoEntidade->SetCaption(valida_comissao_compra ? QStringLiteral("Fechamento Comissão Compra")
                                                               : QStringLiteral("Fechamento Frete Compra"));
    } else {
        PnlContaCorrente->SetVisible(false);
        Pnl_FechamentoComissaEntidade->SetVisible(false);
    }
    // Tested here, after the animal purchase order rule has had its chance to reset the switch.
    SpeedButton8->SetEnabled(solicita_boletim_ocorrencia == 1);
    SpeedButton9->SetEnabled(solicita_boletim_ocorrencia == 1);

    // Comes after every other default, so on insert model "55" ends with species "NFe" whatever
    // the model or the company parameters proposed.
    if (inserindo && Campo("CODIGO_MODELO_DOCUMENTO")->AsString() == QLatin1String("55"))
        Campo("ESPECIE")->SetAsString(QStringLiteral("NFe"));
    // Moves the focus only when the user really left DBEdit28. A call from b_categoriaClick passes
    // that handler's own sender, so the focus stays put. The first box that accepts focus wins,
    // which skips the numbering boxes when they were disabled for an own-issued note.
    if (&sender == DBEdit28) {
        for (ui::DBEdit* e : {DBEdtCNPJPessoa, DBEdit4, DBEdit25, DBEdit30, dbNFOrigem, dbSerieOrigem})
            if (e->CanFocus()) {
                e->SetFocus();
                break;
            }
    }
    ConfiguraAbaEnergia();
    exibePageControlInferior();
    ConfiguraAbaTransporte();
    // Remembers the category whose rules were just applied. The early return above leaves it
    // unchanged when the note is only being viewed.
    v_sequencial_categoria_entrada_old = Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->AsFloat();
    ExibePainelConsultaSefaz();
}


// Lets the user pick a category from a search, stores its code and runs the same rules as typing
// the code would.
void TF_Nota_Entrada_Detalhe_Novo::b_categoriaClick(ui::Component& sender) {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    // A new category asks for its own requester.
    if (Nota().State() == data::dsEdit || Nota().State() == data::dsInsert) {
        Campo("CODIGO_FUNCIONARIO")->Clear();
        Campo("NOME")->Clear();
    }
    // If the category box cannot take the focus the search is not offered, so a category that
    // cannot be typed cannot be picked either.
    if (!DBEdit28->CanFocus() || !F_PesquisaGlobal) return;
    DBEdit28->SetFocus();
    // The filter on active categories and user permission matches the name lookup in DBEdit28Exit.
    // Keep the two the same, or a category picked here could end up with a blank name.
    F_PesquisaGlobal->Query->SQL().SetText(QStringLiteral(
        "SELECT C.DESCRICAO \"Descrição\", C.SEQUENCIAL_CATEGORIA_NOTA_ENT \"Código\"\n"
        "  FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
        " WHERE C.ATIVA = 1\n"
        "   AND (NVL(C.UTILIZA_PERMISSAO_USUARIO, 0) = 0 OR EXISTS (SELECT 1 FROM VELDA_MAT.CATEGORIA_ENTRADA_USUARIO U\n"
        "        WHERE U.SEQUENCIAL_CATEGORIA_ENTRADA = C.SEQUENCIAL_CATEGORIA_NOTA_ENT AND U.USERNAME = USER))\n"
        " ORDER BY 1"));
    // Points at the second column, the code. Reordering the SELECT without changing this would
    // return the description instead.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    // codigo starts null, so closing the search without a choice ends here, with the category and
    // its rules as they were.
    if (codigo.isNull() || !codigo.isValid()) return;
    Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->SetValue(codigo);
    // Called directly because setting the field from code is not the same as leaving the box.
    // Without it the new category would keep the previous one's panels, series and switches.
    DBEdit28Exit(sender);
}
