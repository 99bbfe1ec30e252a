// TF_Nota_Entrada_Detalhe_Item_Novo: what every show derives again. The screen is created once per header
// and reused from item to item, so tabs, panels, read-only states, the first focus and the old values of the
// Enter/Exit pairs all come back from the note, its entry category, the company, the configuration and the
// item each time it opens (and after every "&Novo").

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Variants.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Dereferences the register form without a test, so it may only run once the guard at the top of
// FormShow has passed. The helpers below that read the note inherit this condition.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

// Returns null when the note's query has no such column. SituacaoEntre and InteiroNota turn that
// into an empty text or 0; callers that chain Value() directly need the column to be present.
data::Field* CampoNota(const char* nome) {
    return Nota().FindField(QLatin1String(nome));
}

// First letter of the note's situation.
bool SituacaoEntre(std::initializer_list<const char*> letras) {
    // Compares one upper-case letter, so a stored "f" or "Fechada" both count as "F". A missing or
    // empty situation matches no letter, and the note is then treated as open.
    data::Field* f = CampoNota("SITUACAO");
    const QString s = f ? f->AsString().left(1).toUpper() : QString();
    for (const char* l : letras)
        if (s == QLatin1String(l)) return true;
    return false;
}

// A missing column reads as 0, so tests such as IMPORTADA == 1 simply come out false.
int InteiroNota(const char* nome) {
    data::Field* f = CampoNota(nome);
    return f ? f->AsInteger() : 0;
}

// 0 means the configuration is closed or has no row. As 0 differs from 5860, the screen then takes
// the layout without IVA.
int PaisEmpresa() {
    data::Query& c = F_Nota_Entrada_Novo->Q_ConfigVelda;
    return c.Active() && !c.IsEmpty() ? c.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsInteger() : 0;
}

// A switch of the note's entry category read on its own (Null as 0; Null when the category has no row).
QVariant SwitchCategoria(const QString& coluna) {
    // The column goes into the SQL as text because a bind parameter cannot stand for a column
    // name; pass fixed literals only, as the two callers in FormShow do. A null category finds no
    // row, since "= NULL" is not true in SQL.
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT NVL(") + coluna +
                    QStringLiteral(", 0) VALOR FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA\n"
                                   " WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = :categoria"));
    q.ParamByName(QStringLiteral("categoria"))->SetValue(CampoNota("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    q.Open();
    // The empty variant converts to 0 with toInt(), so for both callers a missing category row
    // equals a switch that is off.
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

// Enabled with the window background, or disabled with the menu background.
void Habilita(ui::Control* c, bool habilitado) {
    // Accepts null, so controls that may be absent can be passed straight in. State and colour
    // change together to keep a locked entry from looking editable.
    if (!c) return;
    c->SetEnabled(habilitado);
    c->SetColor(habilitado ? ui::clWindow : ui::clMenu);
}

// Tests before focusing, so a disabled or hidden control leaves the focus where it was and the
// show goes on.
void Foca(ui::Control* c) {
    if (c && c->Enabled() && c->CanFocus()) c->SetFocus();
}

}  // namespace

// Prepares once what each FormShow reuses: the category query and the original layout measures. It
// has to run before the first show, because step 6 moves these controls and would otherwise have
// its own result taken as the original position.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaExibicao() {
    Q_Categoria.SetDatabase(&Data_Base());
    Q_Categoria.SetName(QStringLiteral("Q_Categoria"));
    Q_Categoria.SQL().SetText(QStringLiteral(
        "SELECT NVL(CONTROLE_PATRIMONIAL, 0) CONTROLE_PATRIMONIAL, OPERACAO_CONTROLE_PATRIMONIAL,\n"
        "       NVL(SOLICITAR_BOLETIM_OCORRENCIA, 0) SOLICITAR_BOLETIM_OCORRENCIA, NVL(NOTA_COMPLEMENTO, 0) NOTA_COMPLEMENTO,\n"
        "       NVL(IMPORTACAO, 0) IMPORTACAO, NVL(NOTA_TRANSFERENCIA_ICMS, 0) NOTA_TRANSFERENCIA_ICMS,\n"
        "       NVL(POSSUI_REGIME_ESPECIAL, 0) POSSUI_REGIME_ESPECIAL\n"
        "  FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA\n"
        " WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = :sequencial_categoria_entrada"));
    auto* rotulo = static_cast<ui::Control*>(FindComponent(QStringLiteral("lblDBEditValorUnitario")));
    // Without the label, the edit's own top is kept. Step 6 then adds a label height of 0, so the
    // edit returns to exactly this place.
    topoCustoMedio_ = rotulo ? rotulo->Top() : DBEditValorUnitario->Top();
    alturaEstoque_ = gbEstoque->Height();
}

// The order of the numbered steps matters: queries opened in one step decide the locks of a later
// one, and several later steps deliberately override earlier ones. Nothing is done unless the item
// dataset, the register form and the header form all exist.
void TF_Nota_Entrada_Detalhe_Item_Novo::FormShow(ui::Component& sender) {
    if (!MainTable || !F_Nota_Entrada_Novo || !F_Nota_Entrada_Detalhe_Novo) return;
    data::Query& item = *MainTable;
    // A missing column gives null here, 0.0 through numero and an empty text through texto, so the
    // steps can read optional columns without testing each one.
    auto campo = [&](const char* nome) { return item.FindField(QLatin1String(nome)); };
    auto numero = [&](const char* nome) {
        data::Field* f = campo(nome);
        return f ? f->AsFloat() : 0.0;
    };
    auto texto = [&](const char* nome) {
        data::Field* f = campo(nome);
        return f ? f->AsString() : QString();
    };
    // Writes only while the item is being edited or inserted. When it is merely browsed the call
    // does nothing, so showing an item does not alter it.
    auto escreve = [&](const char* nome, const QVariant& v) {
        data::Field* f = campo(nome);
        if (f && (item.State() == data::dsEdit || item.State() == data::dsInsert)) f->SetValue(v);
    };
    // Both flags are false while browsing, so a plain else after a test on insercao covers
    // browsing as well as editing.
    const bool insercao = item.State() == data::dsInsert;
    const bool alteracao = item.State() == data::dsEdit;
    TF_Nota_Entrada_Detalhe_Novo& cabecalho = *F_Nota_Entrada_Detalhe_Novo;
    const int pais = PaisEmpresa();
    // Chooses between two layouts: tsIVA alone, or the five tabs for ICMS, ICMS ST, IPI,
    // PIS/COFINS and ISS with their credit boxes.
    const bool iva = pais == 5860;
    const bool recepcao = CampoNota("ORIGEM") && CampoNota("ORIGEM")->AsString() == QLatin1String("R");

    // Entries the rules closed for the note shown before are opened again; the steps below lock what this
    // note locks.
    ReabreTributacaoFechada();

    // 1
    ValorUnitarioAntigo = numero("VALOR_UNITARIO");
    AbreFormatoICMSSTRetido();

    // 2
    executaVerificaSituacao = false;
    // Starts as computed and is lowered in step 3 only when both conditions there hold. Step 43
    // sets it again together with the look of the field.
    vCalculaQtdeEstoque = true;
    V_CodigoTipoTributacao = 0;
    V_Diferimento = 0;
    V_CodigoTipoReducao = 0;
    V_CodigoSituacaoTributaria.clear();
    V_TributacaoMonofasica = false;
    V_SituacaoTributariaIcmsOrigemMonofasica = false;
    v_aliquota_adrem_icms = 0;
    v_indice_mistura = 0;
    V_Categoria_CreditaICMS = 0;
    V_Categoria_CreditaIPI = 0;
    V_CteDifal = PossuiDifalCTe();

    // 3: the stock quantity is typed when no report line of the note comes from an order shipped loose.
    bool estoqueDigitado = false;
    // The query is reopened for this note because the header form may still hold the rows of
    // another one. The answer is kept in estoqueDigitado and applied only in step 43, since step
    // 27 would otherwise show the box quantity again.
    if (cabecalho.vInformarQtdeAuxMovEstoque == 1) {
        cabecalho.Q_ItemPedidoBO.Close();
        cabecalho.Q_ItemPedidoBO.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
            ->SetValue(CampoNota("SEQUENCIAL_NOTA_ENTRADA")->Value());
        cabecalho.Q_ItemPedidoBO.Open();
        if (cabecalho.Q_ItemPedidoBO.IsEmpty()) {
            vCalculaQtdeEstoque = false;
            estoqueDigitado = true;
        }
    }

    // 4, 5. Cancelled and denied notes are locked below with the closed ones.
    const bool aberta = !SituacaoEntre({"C", "F", "O", "R"});
    // An imported note that is still open has the code and value panels locked first and three
    // entries reopened afterwards. Reversing the two would let the panel lock close those three
    // again.
    if (InteiroNota("IMPORTADA") == 1 && aberta) {
        HabilitaControles(*pnlCodigoProduto, false);
        HabilitaControles(*pnlValores, false);
        // The supplier's XML fixed the rest; the unit, the boxes and the IPI may still differ on paper.
        for (ui::Control* c : {static_cast<ui::Control*>(DBLookupComboBox1), static_cast<ui::Control*>(DBEdit19),
                               static_cast<ui::Control*>(DBEdit15)}) {
            c->SetEnabled(true);
            c->SetReadOnly(false);
        }
    } else if (aberta) {
        // Undoes the read-only locks that step 35 may have left from the note shown before.
        // Without this an open note would appear locked, because the same screen instance is used.
        HabilitaControles(*pnlSuperior, true);
        HabilitaControles(*PageControl1, true);
        HabilitaControles(*pnlCodigoProduto, true);
        HabilitaControles(*pnlValores, true);
        SpeedButton12->SetEnabled(true);
        SpeedButton14->SetEnabled(true);
        DBLCBFormatoICMSST->SetEnabled(true);
    }

    // 6
    for (ui::Control* c : {static_cast<ui::Control*>(cbIcms), static_cast<ui::Control*>(cbIpi),
                           static_cast<ui::Control*>(cbPis), static_cast<ui::Control*>(cbCofins),
                           static_cast<ui::Control*>(DBCheckBox_IcmsSt), static_cast<ui::Control*>(cbxDifAliquota)})
        c->SetVisible(!iva);
    {
        // The average cost sits below the credit boxes, or alone at the top of the group.
        ui::Control* rotulo = static_cast<ui::Control*>(FindComponent(QStringLiteral("lblDBEditValorUnitario")));
        // For example, with IVA, a label 13 high and an edit 21 high: the label goes to 16, the
        // edit to 16 + 13 = 29, and the group becomes 29 + 21 + 8 = 58 high. Otherwise the
        // measures kept by CriaExibicao are restored.
        const int topo = iva ? 16 : topoCustoMedio_;
        if (rotulo) rotulo->SetTop(topo);
        DBEditValorUnitario->SetTop(topo + (rotulo ? rotulo->Height() : 0));
        gbEstoque->SetHeight(iva ? DBEditValorUnitario->Top() + DBEditValorUnitario->Height() + 8 : alturaEstoque_);
    }
    // Both sets of tabs are written on each show, one the opposite of the other, and only then is
    // the active page chosen, so that it is one just made visible.
    for (ui::TabSheet* t : {tsICMS, tsICMSST, tsIPI, tsPISCOFINS, tsISS}) t->SetTabVisible(!iva);
    tsIVA->SetTabVisible(iva);
    PageControl4->SetActivePage(iva ? tsIVA : tsICMS);

    // 7
    LeCreditoCategoria(V_Categoria_CreditaICMS, V_Categoria_CreditaIPI);

    // 8
    if (campo("ALIQUOTA_ESTADO_ORIGEM") && campo("ALIQUOTA_ESTADO_ORIGEM")->IsNull() && numero("ALIQUOTAESTADOORIGEM") > 0)
        escreve("ALIQUOTA_ESTADO_ORIGEM", numero("ALIQUOTAESTADOORIGEM"));

    // 9
    LembraValoresExibicao();

    // 10
    V_CodigoTipoTributacao = texto("CODIGO_SITUACAO_TRIBUTARIA").trimmed().isEmpty()
                                 ? -1
                                 : int(numero("CODIGO_TIPO_TRIBUTACAO"));
    // An item without a situation code passes -1 instead of 0, which keeps "no code yet" apart
    // from a stored type of 0.
    HabilitaICMSDestacado(V_CodigoTipoTributacao);
    // Raised only now that the tax type is known and the highlighted ICMS has been set; step 2
    // keeps it down until here.
    executaVerificaSituacao = true;

    // 11
    Q_Categoria.Close();
    // Closed and bound again each time because the note, and with it the category, may have
    // changed since the last show. The switches read here also serve steps 32, 34 and 47, so the
    // query must stay open until the end.
    Q_Categoria.ParamByName(QStringLiteral("sequencial_categoria_entrada"))
        ->SetValue(CampoNota("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    Q_Categoria.Open();
    // A note without a category row reads every switch as 0, which hides the boxes and tabs that
    // depend on one.
    auto categoria = [&](const char* nome) {
        return Q_Categoria.IsEmpty() ? 0 : Q_Categoria.FieldByName(QLatin1String(nome))->AsInteger();
    };
    const bool pauta = categoria("SOLICITAR_BOLETIM_OCORRENCIA") == 1;
    // Decides only whether the two boxes are seen; step 48 disables them in any case, so they are
    // for reading.
    ckbBaseICMSPauta->SetVisible(pauta);
    ckbBaseICMSSTPauta->SetVisible(pauta);

    // 12
    if (alteracao) {
        verifica_situacao(texto("CODIGO_SITUACAO_TRIBUTARIA"), texto("SITUACAO_TRIBUTARIA_IPI"),
                          texto("SITUACAO_TRIBUTARIA_PIS"), false, false, false, false, false, false, false, false,
                          false, false, false);
        dbCheckImprimeObsLivrosClick(*dbCheckImprimeObsLivros);
    }

    // 13
    Cfop_Old = CFOP_new = numero("CODIGO_NATUREZA_OPERACAO");
    codBemOld = codBemNew = texto("CODIGO_BEM_INICIAL");

    // 14
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();

    // 15
    const QString cst = texto("CODIGO_SITUACAO_TRIBUTARIA");
    // The codes are compared as text with their leading zero: "002" matches and "2" does not. Only
    // the raising is done here, because step 2 has already cleared both flags of the previous
    // item.
    if (cst == QLatin1String("002") || cst == QLatin1String("015") || cst == QLatin1String("053") ||
        cst == QLatin1String("061")) {
        V_TributacaoMonofasica = true;
        V_SituacaoTributariaIcmsOrigemMonofasica = true;
    }
    // The display follows the product and not the code tested above, so an item can have the two
    // flags down and still pass true here.
    ExibeTributacaoMonofasica(
        TributacaoMonofasicaProduto(QStringLiteral("P"), SequencialProdutoMaterial(numero("CODIGO_MATERIAL"))) == 1);

    // 16
    Panel5->SetVisible(plano_contas_unificado == 1);
    // Either the grid view or the column may be absent, and both are tested. The caption is
    // written for both settings, since the screen keeps whatever the last show put there.
    if (ui::GridColumn* empenho = cxGridDistribuicaoDBTableView1
                                      ? cxGridDistribuicaoDBTableView1->GetColumnByFieldName(QStringLiteral("CODIGO_EMPENHO"))
                                      : nullptr)
        empenho->Caption = plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho");

    // 17
    if (insercao) cbTipoAplicacao->SetEnabled(true);
    // Provisional: step 20 makes the final decision on this entry, from the configuration, the
    // distribution and the item's state.
    DBEdit1->SetEnabled(true);

    // 18
    if (cabecalho.solicita_boletim_ocorrencia == 0) {
        // These two stay open only for a new item. When the header's flag is not 0 the block is
        // skipped, and both keep the state they had before it.
        Habilita(DBEdit11, insercao);
        b_almoxarifado->SetEnabled(insercao);
    }

    // 19. The item's distribution is read here already: the material code below depends on it.
    AbreObjetoCusto();
    // All three must hold: the header's Estoque is 0, no delivered purchase order has rows and
    // Q_BO is empty. A single row in either query keeps the values open. Step 40 reads the result
    // again so as not to reopen the discounts.
    const bool semValores =
        cabecalho.Estoque == 0 && cabecalho.Q_Ordem_Compra_Entregue.IsEmpty() && cabecalho.Q_BO.IsEmpty();
    for (ui::Control* c : {static_cast<ui::Control*>(DBEdit19), static_cast<ui::Control*>(DBEdit13),
                           static_cast<ui::Control*>(DBEdit3), static_cast<ui::Control*>(DBEdit12),
                           static_cast<ui::Control*>(DBEdit17)})
        Habilita(c, !semValores);
    // The quantities, price and discounts become 0 in the item itself, not just on screen, though
    // only while it is being edited or inserted, as escreve checks the state.
    if (semValores)
        for (const char* nome : {"QUANTIDADE_CAIXA", "QUANTIDADE_CONVERSAO", "QUANTIDADE_UND", "VALOR_UNITARIO_ITEM",
                                 "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM"})
            escreve(nome, 0.0);

    // 20
    const bool semDistribuicao = Q_Objeto_Custo_Empenho.IsEmpty();
    if (LeConfiguracao(QStringLiteral("compra_grade")).toInt() != 1) {
        // Once the item has distribution rows its material code is locked. The insert branch below
        // opens it again, while an item under edit keeps the lock.
        Habilita(DBEdit1, semDistribuicao);
        // The button follows the read-only flag of the field and not the distribution, so it can
        // be enabled beside a locked entry.
        b_material->SetEnabled(campo("CODIGO_MATERIAL") && !campo("CODIGO_MATERIAL")->ReadOnly());
        if (insercao) {
            DBEdit1->SetEnabled(true);
            b_material->SetEnabled(true);
            Foca(DBEdit1);
        } else if (alteracao) {
            // This focus lasts only if DBEdit1 cannot take it: step 45 tries DBEdit1 last and wins
            // whenever it is enabled and focusable. For a note from reception no entry is chosen
            // and the lot page is opened instead.
            if (DBEdit19->Visible())
                Foca(cabecalho.Estoque == 1 ? static_cast<ui::Control*>(DBEdit19)
                                            : static_cast<ui::Control*>(DBLookupComboBox1));
            else if (!recepcao)
                Foca(cabecalho.Estoque == 1 ? static_cast<ui::Control*>(DBEdit13)
                                            : static_cast<ui::Control*>(DBLookupComboBox1));
            else
                PageControl1->SetActivePage(tsLoteValidade);
        }
    } else if (insercao) {
        Habilita(DBEdit1, semDistribuicao);
        b_material->SetEnabled(true);
        Foca(DBEdit1);
    } else {
        // With grid purchase on, the material can be chosen only on insertion. When editing or
        // browsing, the focus goes to the first of DBEdit11 and DBEdit13 that is enabled.
        Habilita(DBEdit1, false);
        b_material->SetEnabled(false);
        if (DBEdit11->Enabled())
            Foca(DBEdit11);
        else if (DBEdit13->Enabled())
            Foca(DBEdit13);
    }

    // 21
    if (insercao && Visible()) {
        HabilitaObservacaoLivros(false);
        dbCheckImprimeObsLivros->SetEnabled(false);
    }

    // 22
    if (DBEdit1->Enabled())
        FirstTabField = DBEdit1;
    else if (DBEdit11->Enabled())
        FirstTabField = DBEdit11;
    else if (DBEdit13->Enabled())
        FirstTabField = DBEdit13;
    // The base show runs in the middle on purpose: after the locks above have settled
    // FirstTabField, and before the detail queries below are opened. When none of the three
    // entries is enabled, FirstTabField keeps its earlier value.
    TF_DetailGrid2::FormShow(sender);

    // 23
    if (campo("UTILIZACAO") && texto("UTILIZACAO").trimmed().isEmpty()) escreve("UTILIZACAO", QStringLiteral("C"));

    // 24
    AbreLocalizacoesItem();
    Q_Adicao.Close();
    Q_Adicao.ParamByName(QStringLiteral("sequencial_item_entrada"))->SetValue(campo("SEQUENCIAL_ITEM_ENTRADA")->Value());
    Q_Adicao.Open();
    Q_Unidade.Close();
    // The material is bound only if the query's text has that parameter; without it the query
    // remains closed after this step.
    if (Q_Unidade.Params().FindParam(QStringLiteral("material"))) {
        Q_Unidade.ParamByName(QStringLiteral("material"))->SetValue(campo("CODIGO_MATERIAL")->Value());
        Q_Unidade.Open();
    }
    // Step 19 needed these rows early to decide the locks. They are opened again here, after the
    // base show, and before step 25 prepares the page that holds the distribution.
    AbreObjetoCusto();
    // Read after step 19, so a value-free item under edit is remembered with 0 and not with the
    // quantity it had before.
    QuantidadeCompraExibicao = Redonda(4, numero("QUANTIDADE_CONVERSAO"));
    UnidadeCompraExibicao = texto("CODIGO_UNIDADE_MEDIDA");
    ValorAntigo = 0;

    // 25
    const bool distribuicao = SwitchCategoria(QStringLiteral("OBJETO_CUSTO_ITEM_NOTA_ENTRADA")).toInt() != 0 ||
                              cbTipoAplicacao->Checked();
    TabSheet2->SetTabVisible(distribuicao);
    // The page's show routine is called directly, so its preparation does not wait for the user to
    // open the tab.
    if (distribuicao) TabSheet2Show(*TabSheet2);

    // 26
    tsLoteValidade->SetTabVisible(texto("UTILIZA_LOTE_VALIDADE") == QLatin1String("S") &&
                                  InteiroNota("TRANSFERENCIA") == 0 && !SituacaoEntre({"C", "R", "O"}));
    // The lots are opened even when the page is hidden. The letters tested above leave out "F", so
    // a closed note still shows its lots, while a cancelled, denied or awaiting one does not.
    AbreLoteValidade();
    ClickAdiciona = false;

    // 27
    const bool caixa = SwitchCategoria(QStringLiteral("UTILIZA_QUANTIDADE_CAIXA")).toInt() == 1;
    // Step 43 hides the label and the entry again when the stock quantity is typed, so it must
    // stay after this step.
    if (ui::Control* l = static_cast<ui::Control*>(FindComponent(QStringLiteral("lblDBEdit19")))) l->SetVisible(caixa);
    DBEdit19->SetVisible(caixa);

    // 28
    pnlSuperior->SetEnabled(!recepcao);
    TabSheet2->SetEnabled(!recepcao);
    b_AdicionaLote->SetEnabled(!recepcao);
    b_ExcluiLote->SetEnabled(!recepcao);
    // The one lot button left open for a note from reception: such lots can be corrected but not
    // added or removed, and BloqueiaColunasLote then narrows what the grid lets through.
    b_ModificaLote->SetEnabled(true);
    DefineAtualizacaoLote(recepcao);
    if (recepcao) BloqueiaColunasLote();

    // 29: only a service's details are typed.
    if (alteracao) {
        // Any answer other than "S", an empty one included, locks the memo. The lookup is made
        // only for an item under edit.
        const bool servico = BuscaValorCampo(QStringLiteral("VELDA_MAT.MATERIAL"), QStringLiteral("TIPO_MATERIAL"),
                                             QStringLiteral("CODIGO_MATERIAL"), campo("CODIGO_MATERIAL")->Value())
                                 .toString() == QLatin1String("S");
        DBMemo1->SetReadOnly(!servico);
        DBMemo1->SetColor(servico ? ui::clWindow : ui::clMenu);
    }

    // 30
    PosicionaPaineisCodigo();
    VerificaAplicacaoDireta();

    // 31
    // A Brazilian note: its country as 55, or as the central bank's 1058 that the country table holds
    // for the electronic documents.
    const int paisNota = InteiroNota("CODIGO_PAIS");
    // Hidden only when the note is foreign and the company is not in 5860. Country 55 shows it;
    // country 200 shows it with company 5860 and hides it with any other. A note without a country
    // reads as 0 and counts as foreign.
    gbTributacao->SetVisible(!(paisNota != 55 && paisNota != 1058 && pais != 5860));

    // 32
    PreparaPatrimonioExibicao(categoria("CONTROLE_PATRIMONIAL"),
                              Q_Categoria.IsEmpty()
                                  ? QString()
                                  : Q_Categoria.FieldByName(QStringLiteral("OPERACAO_CONTROLE_PATRIMONIAL"))->AsString());

    // 33
    if (TabSheet9->TabVisible()) pgcLocalizacao->SetActivePage(TabSheet9);
    // Runs after steps 25 and 32 have settled which tabs are visible. A visible distribution page
    // takes the place of the lot page that step 20 may have chosen.
    if (TabSheet2->TabVisible()) PageControl1->SetActivePage(TabSheet2);
    PageControl4->SetActivePage(iva ? tsIVA : tsICMS);

    // 34
    TS_Importacao->SetTabVisible(categoria("IMPORTACAO") == 1);

    // 35. A note that can no longer change (closed, awaiting analysis, cancelled, denied) shows read-only.
    const bool somenteLeitura = SituacaoEntre({"F", "O", "C", "R"});
    lblPrevProcessoPrincipal->SetEnabled(!somenteLeitura);
    lblPrevProcessoAdicional->SetEnabled(!somenteLeitura);
    // Placed after the steps that open entries by item and category, so that the lock prevails
    // over them.
    if (somenteLeitura) {
        HabilitaControles(*pnlSuperior, false);
        HabilitaControles(*PageControl1, false);
        SpeedButton12->SetEnabled(false);
        SpeedButton14->SetEnabled(false);
        DBLCBFormatoICMSST->SetEnabled(false);
    }
    // The buttons and their menu twins change together; leaving one out would keep a way to add or
    // save on a note that can no longer change.
    B_Novo->SetEnabled(!somenteLeitura);
    B_Grava->SetEnabled(!somenteLeitura);
    Novo1->SetEnabled(!somenteLeitura);
    Grava1->SetEnabled(!somenteLeitura);

    // 36
    {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("SELECT NUMERO_PARCELA_CIAP_BEM FROM VELDA_MAT.ITEM_ENTRADA\n"
                                       " WHERE SEQUENCIAL_ITEM_ENTRADA = :item"));
        q.ParamByName(QStringLiteral("item"))->SetValue(campo("SEQUENCIAL_ITEM_ENTRADA")->Value());
        q.Open();
        // What is stored, as stored; a new item has none yet.
        const QVariant guardado = q.IsEmpty() ? QVariant(0.0) : q.Fields(0)->Value();
        // Compared as text so that a stored Null and an empty field count as equal and cause no
        // write. For a new item the stored value is taken as 0 and the field is empty: "0" differs
        // from "", so 0 is written.
        if (rtl::VarToStr(guardado) != texto("NUMERO_PARCELA_CIAP_BEM")) escreve("NUMERO_PARCELA_CIAP_BEM", guardado);
    }

    // 37
    if (!insercao) AbreSeriePlacaItem();

    // 38
    AjustaForm();
    validaBaseCiap = true;

    // 39
    const bool maritima = numero("TPVIA_TRANSPORTE_INTERMEDIARIO") == 1;
    if (ui::Control* l = static_cast<ui::Control*>(FindComponent(QStringLiteral("lbledtValorAdicionalRenov"))))
        l->SetVisible(maritima);
    edtValorAdicionalRenov->SetVisible(maritima);
    const int intermediador = int(numero("IMPORT_TIPO_INTERMEDIADOR"));
    // Types 2 and 3 alone show the intermediary's entries. A missing column reads as 0 and hides
    // them.
    const bool comIntermediador = intermediador == 2 || intermediador == 3;
    if (ui::Control* l = static_cast<ui::Control*>(FindComponent(QStringLiteral("lblDBIntermediador"))))
        l->SetVisible(comIntermediador);
    DBIntermediador->SetVisible(comIntermediador);
    b_Intermediador->SetVisible(comIntermediador);
    if (DBTextIntermediador) DBTextIntermediador->SetVisible(comIntermediador);

    // 40. A discount typed on the note is spread by the header; the item's own discount stays closed. A
    // value-free note keeps them locked at 0 as above.
    const bool descontoNota = cabecalho.DBEdit8->Enabled() && CampoNota("DESCONTOS") &&
                              CampoNota("DESCONTOS")->AsFloat() != 0;
    // Open only when neither reason to close applies. A discount of 50 on the note with DBEdit8
    // enabled closes both entries; the same 50 with DBEdit8 disabled does not.
    DBEdit12->SetEnabled(!descontoNota && !semValores);
    DBEdit17->SetEnabled(!descontoNota && !semValores);

    // 41
    new_total_item = old_total_item = insercao ? 0 : numero("VALOR_MERCADORIA");

    // 42
    HabilitaDespesa();

    // 43
    QuantidadeEstoqueExibicao(estoqueDigitado);

    // 44
    for (ui::Component* c : {static_cast<ui::Component*>(chkLiberadaBaseICMS), static_cast<ui::Component*>(chkLiberadoICMS),
                             static_cast<ui::Component*>(chkLiberadoIPI), static_cast<ui::Component*>(chkLiberadoPIS),
                             static_cast<ui::Component*>(chkLiberadoCOFINS), static_cast<ui::Component*>(chkLiberadoISS)})
        chkLiberadoICMSClick(*c);
    // The click handlers are run by hand so that the locks come from this item's boxes and not
    // from the last one's. The six boxes above share one handler, which is told by its argument
    // which box is meant.
    chkLiberaBaseDifAliquotaClick();
    chkLiberadoICMSClick(*chkLiberadaValorDesoneracao);

    // 45
    Foca(DBEdit1);

    // 46
    DBEdit20Exit(*this);
    // The form itself is passed as the sender, so these Exit handlers must not assume that the
    // sender is the edit being left.
    DBEdit38Exit(*this);
    DBEdit51Exit(*this);
    HabilitaAbaDifal();
    AtualizaTotaisPrevidencia();
    pgctrlPrevidRetencoes->SetActivePage(tbPrincipal);
    VerificaImpostoEntradaAutomatico();
    AtualizaICMSDestacado();
    chkPossuiContribuicaoClick(*chkPossuiContribuicao);
    // A closed note or one awaiting analysis keeps the release boxes as the read-only show left them.
    if (!SituacaoEntre({"F", "O"})) {
        chkLiberaRetencaoPrincipal->SetEnabled(chkPossuiContribuicao->Checked());
        chkLiberaRetencaoAdicional->SetEnabled(chkPossuiContribuicao->Checked());
    }

    // 47
    HabilitaDesoneracao(Edt_AliquotaDesoneracao, Edt_ValorDesoneracao, chkLiberadaValorDesoneracao,
                        categoria("POSSUI_REGIME_ESPECIAL"));

    // 48
    Edt_ValorDiferencialAliquota->SetEnabled(false);
    Edt_ValorDiferencialAliquota->SetColor(ui::clInactiveBorder);
    AtualizaDiferencialAliquota();
    ckbBaseICMSPauta->SetEnabled(false);
    ckbBaseICMSSTPauta->SetEnabled(false);
    // The tax re-checks above reopen the ST format by the CST: a note that can no longer change keeps it locked.
    if (somenteLeitura) DBLCBFormatoICMSST->SetEnabled(false);
}

// Sets both halves of each pair to the item's current value, so that the first Exit after a show
// compares against this item and not the one shown before. A missing column is remembered as 0 or
// as an empty text.
void TF_Nota_Entrada_Detalhe_Item_Novo::LembraValoresExibicao() {
    data::Query& item = *MainTable;
    auto numero = [&](const char* nome) {
        data::Field* f = item.FindField(QLatin1String(nome));
        return f ? f->AsFloat() : 0.0;
    };
    auto texto = [&](const char* nome) {
        data::Field* f = item.FindField(QLatin1String(nome));
        return f ? f->AsString() : QString();
    };
    valor_total_Old = valor_total_New = numero("VALOR_MERCADORIA");
    valor_frete_Old = valor_frete_New = numero("VALOR_FRETE");
    quantidade_Old = quantidade_new = numero("QUANTIDADE_CONVERSAO");
    // Comes from VALOR_UNITARIO_ITEM, the price on the item. The column called VALOR_UNITARIO
    // feeds the average cost pair further down; swapping them would compare price with cost.
    valor_unitario_Old = valor_unitario_new = numero("VALOR_UNITARIO_ITEM");
    valor_ipi_Old = valor_ipi_New = numero("VALOR_IPI");
    desconto_Old = desconto_New = numero("PERCENTUAL_DESCONTO_ITEM");
    valorDescontoOld = valorDescontoNew = numero("VALOR_DESCONTO_ITEM");
    qtdCaixa_Old = qtdCaixa_New = numero("QUANTIDADE_CAIXA");
    base_Old = base_New = numero("BASE_CALCULO_ICMS");
    aliq_Old = aliq_New = numero("ICMS");
    aliq_red_Old = aliq_red_New = numero("REDUCAO_ICMS");
    sit_trib_Old = sit_trib_New = texto("CODIGO_SITUACAO_TRIBUTARIA");
    sitTribIPIOld = sitTribIPINew = texto("SITUACAO_TRIBUTARIA_IPI");
    // One pair stands for both taxes and is read from the PIS column alone.
    sit_trib_pis_cofins_old = sit_trib_pis_cofins_new = texto("SITUACAO_TRIBUTARIA_PIS");
    valorBaseCiapOld = valorBaseCiapNew = numero("VALOR_BASE_CIAP_BEM");
    Custo_medio_unit_old = Custo_medio_unit_new = numero("VALOR_UNITARIO");
    aliq_Desoneracao_Old = aliq_Desoneracao_New = numero("ALIQUOTA_DESONERACAO");
    // Step 8 must run first: for an item under edit with an empty rate and 12 in
    // ALIQUOTAESTADOORIGEM, the 12 has already been copied, and both halves start at 12 instead of
    // 0.
    aliq_estado_origem_old = aliq_estado_origem_new = numero("ALIQUOTA_ESTADO_ORIGEM");
    aliq_icms_interno_old = aliq_icms_interno_new = numero("ALIQUOTA_ICMS_INTERNO");
    // Reads the same column as quantidade_Old but is kept apart, with no new half, as is the stock
    // quantity below.
    qtd_compra_old = numero("QUANTIDADE_CONVERSAO");
    qtd_estoque_old = numero("QUANTIDADE_UND");
}

// Arranges the asset pages in two stages: the operation's letter chooses the entries, then the
// depreciation flag narrows them. With controle other than 1 the asset tabs are hidden and the
// letter is cleared, so no operation remains from an earlier note.
void TF_Nota_Entrada_Detalhe_Item_Novo::PreparaPatrimonioExibicao(int controle, const QString& operacao) {
    controle_patrimonial = controle;
    if (controle != 1) {
        TabSheet1->SetTabVisible(false);
        TabSheet7->SetTabVisible(false);
        TabSheet9->SetTabVisible(false);
        vOperacaoControlePatrimonial.clear();
    } else {
        TabSheet1->SetTabVisible(true);
        // Only the first letter counts. A category without an operation gives an empty letter and
        // enters neither branch below.
        vOperacaoControlePatrimonial = operacao.left(1);
        const QString letra = vOperacaoControlePatrimonial;
        data::Query& item = *MainTable;
        auto texto = [&](const char* nome) {
            data::Field* f = item.FindField(QLatin1String(nome));
            return f ? f->AsString() : QString();
        };
        // The category, brand and model entries with their captions and the depreciation base.
        const std::initializer_list<const char*> painel = {"DBEdit22", "lblDBEdit22", "SpeedButton3", "DBTextCategoriaBem",
                                                           "DBEdit25", "lblDBEdit25", "B_Marca", "DBEdit24",
                                                           "lblDBEdit24", "SpeedButton4"};
        const std::initializer_list<const char*> baseDepreciacao = {"DBEdit30", "lblDBEdit30"};
        // Controls are found by name and a name without a component is skipped, so captions can be
        // listed beside their entries.
        auto mostra = [this](std::initializer_list<const char*> nomes, bool v) {
            for (const char* n : nomes)
                if (auto* c = static_cast<ui::Control*>(FindComponent(QLatin1String(n)))) c->SetVisible(v);
        };
        if (letra == QLatin1String("A") || letra == QLatin1String("T")) {
            // The first asset code can be typed only while it is empty; once the item has one,
            // DBEdit34 is still shown but read-only.
            const bool novoBem = texto("CODIGO_BEM_INICIAL").trimmed().isEmpty();
            mostra({"DBEdit34", "lblDBEdit34"}, true);
            DBEdit34->SetReadOnly(!novoBem);
            mostra({"DBEdit29", "lblDBEdit29", "SpeedButton8"}, false);
            DBEdit21->SetReadOnly(false);
            mostra(painel, true);
            mostra(baseDepreciacao, true);
            tsDepreciacao->SetTabVisible(true);
            // Label43 and DBEdit32 belong to operations T and R; A hides them.
            const bool acumulada = letra == QLatin1String("T");
            Label43->SetVisible(acumulada);
            DBEdit32->SetVisible(acumulada);
            pcPatrimonio->SetActivePage(pcPatrimonio->Pages(0));
            // For operation A the quantity must be exactly 1: with 1 the tab shows, with 2 or 1.5
            // it does not, and T hides it at any quantity. FindField comes first because
            // FieldByName fails on a missing column.
            TabSheet7->SetTabVisible(letra == QLatin1String("A") && MainTable->FindField(QStringLiteral("QUANTIDADE_CONVERSAO")) &&
                                     MainTable->FieldByName(QStringLiteral("QUANTIDADE_CONVERSAO"))->AsFloat() == 1);
            TabSheet9->SetTabVisible(true);
            tsLocalizacaoGeral->SetTabVisible(false);
            DBEdit23->SetEnabled(false);
            SpeedButton7->SetEnabled(false);
            tsSeriePlaca->SetTabVisible(true);
            tsCiap->SetTabVisible(true);
            pnlCiap->SetVisible(true);
        } else if (letra == QLatin1String("R")) {
            // The asset can be chosen only while the item has none; afterwards the entry and its
            // button are shown but disabled.
            const bool semBem = texto("CODIGO_BEM").trimmed().isEmpty();
            // Both branches have to switch the same tabs and entries. One switched in a single
            // branch would keep the state of the previous item when the operation changes.
            mostra({"DBEdit34", "lblDBEdit34"}, false);
            mostra({"DBEdit29", "lblDBEdit29", "SpeedButton8"}, true);
            DBEdit29->SetEnabled(semBem);
            SpeedButton8->SetEnabled(semBem);
            DBEdit21->SetReadOnly(true);
            mostra(painel, false);
            mostra(baseDepreciacao, false);
            tsDepreciacao->SetTabVisible(false);
            Label43->SetVisible(true);
            DBEdit32->SetVisible(true);
            TabSheet7->SetTabVisible(false);
            TabSheet9->SetTabVisible(false);
            tsLocalizacaoGeral->SetTabVisible(true);
            DBEdit23->SetEnabled(true);
            SpeedButton7->SetEnabled(true);
            tsSeriePlaca->SetTabVisible(false);
            tsCiap->SetTabVisible(false);
            pnlCiap->SetVisible(false);
            // The fourth page is the credit page this operation hides: the first page left is shown.
            for (int i = 0; i < pcPatrimonio->PageCount(); ++i)
                if (pcPatrimonio->Pages(i)->TabVisible()) {
                    // If no page is visible, the loop ends without a choice and the active page
                    // stays as it was.
                    pcPatrimonio->SetActivePage(pcPatrimonio->Pages(i));
                    break;
                }
        }
        // The visibility of DBEdit22 stands for "the category entries are in use", which the
        // branches above have just set, so this must follow them. With the flag other than 1, the
        // depreciation tab that A and T opened is closed again.
        if (DBEdit22->Visible()) {
            data::Field* calcula = MainTable->FindField(QStringLiteral("CALCULAR_DEPRECIACAO"));
            if (calcula && calcula->AsInteger() == 1) {
                tsDepreciacao->SetTabVisible(true);
                const QVariant taxa = BuscaValorCampo(QStringLiteral("VELDA_FIS.CATEGORIA"), QStringLiteral("TAXA_DEPRECIACAO"),
                                                      QStringLiteral("ID_CATEGORIA"),
                                                      MainTable->FieldByName(QStringLiteral("ID_CATEGORIA_BEM"))->Value());
                // A rate of 10 on the category locks both entries in the menu colour; a rate of 0,
                // or none found, leaves them to be typed.
                const bool fixa = taxa.toDouble() != 0;
                for (ui::Control* c : {static_cast<ui::Control*>(DBEdit27), static_cast<ui::Control*>(DBEdit31)}) {
                    c->SetReadOnly(fixa);
                    c->SetColor(fixa ? ui::clMenu : ui::clWindow);
                }
            } else {
                tsDepreciacao->SetTabVisible(false);
                mostra(baseDepreciacao, false);
            }
        }
        // Once as the screen's own preparation, then the box's clicks are the user's.
        cbGerarCIAP->SetTag(0);
        cbGerarCIAPClick(*cbGerarCIAP);
        cbGerarCIAP->SetTag(1);
    }
}

// Sets the look and the computing flag together. Both modes write colour, font and tab stop in
// full, because the field may come from a show in the other mode.
void TF_Nota_Entrada_Detalhe_Item_Novo::QuantidadeEstoqueExibicao(bool digitada) {
    // A copy: the changes to style and colour reach the field only through SetFont.
    ui::Font fonte = DBTxtQdtEstoque->Font();
    if (!digitada) {
        // Computed from the purchase quantity: drawn like the unit beside it.
        DBTxtQdtEstoque->SetColor(ui::clBtnFace);
        fonte.Style = ui::fsBold;
        fonte.Color = ui::clNavy;
        DBTxtQdtEstoque->SetFont(fonte);
        DBTxtQdtEstoque->SetTabStop(false);
        vCalculaQtdeEstoque = true;
        return;
    }
    DBTxtQdtEstoque->SetColor(ui::clWindow);
    fonte.Style = 0;
    fonte.Color = ui::clWindowText;
    DBTxtQdtEstoque->SetFont(fonte);
    DBTxtQdtEstoque->SetTabStop(true);
    // Has to come after step 27, which may just have shown the box quantity for this category; a
    // typed stock quantity does without it.
    if (auto* l = static_cast<ui::Control*>(FindComponent(QStringLiteral("lblDBEdit19")))) l->SetVisible(false);
    DBEdit19->SetVisible(false);
    data::Query& item = *MainTable;
    if (item.State() == data::dsEdit || item.State() == data::dsInsert) item.FieldByName(QStringLiteral("QUANTIDADE_CAIXA"))->Clear();
    // Read again after the clearing. If step 9 had remembered 12 boxes, the pair now becomes 0 and
    // matches the emptied field; otherwise the next comparison would find a change nobody typed.
    // When only browsing nothing is cleared, and the 12 remains.
    qtdCaixa_Old = qtdCaixa_New = item.FieldByName(QStringLiteral("QUANTIDADE_CAIXA"))->AsFloat();
    vCalculaQtdeEstoque = false;
}

