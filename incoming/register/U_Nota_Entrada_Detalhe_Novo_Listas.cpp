// TF_Nota_Entrada_Detalhe_Novo: the note's lists the frame opens on show (tax lines, other taxes, cost
// lines, the freight letter), their grids with the buttons and popup entries, and the contract fields.
// What the buttons do belongs to the tabs' own rules.

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The query belongs to the note form, and the global form pointer is dereferenced here without a
// test. Callers need an existing F_Nota_Entrada_Novo; TemNota is the check for code that may run
// without one.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

// Looks the field up in the note's query on each call, so the value read is that of the note's
// current record at that moment, not one remembered from when the frame was built.
data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// The order of the two tests matters: the form pointer is checked before Nota() dereferences it.
// The cost scroll handler asks this first; the Reabre methods go straight to Campo, so they must
// be called with the note form present and its query open.
bool TemNota() {
    return F_Nota_Entrada_Novo && Nota().Active();
}

// Uses FindField and skips a null result, so a name absent from the query's result is passed over
// instead of stopping the loop. The fields named after it still get their format.
void Formata(data::Query& q, std::initializer_list<const char*> campos, const QString& formato) {
    for (const char* c : campos)
        if (data::Field* f = q.FindField(QLatin1String(c))) f->SetDisplayFormat(formato);
}

// Columns appear in the order of the list. Titles are decoded as UTF-8 because they hold accented
// letters such as "Alíquota"; field names are plain ASCII, so Latin-1 is enough for them.
void Colunas(ui::DBGrid* grade, std::initializer_list<std::tuple<const char*, const char*, int>> colunas) {
    for (const auto& [campo, titulo, largura] : colunas) {
        ui::DBGridColumn* c = grade->Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
}

}  // namespace

// Builds everything but opens no query: the Reabre methods do that, once there is a note to read
// keys from. It needs controls that already exist, such as GrIcmsIpi, Edit1, b_modifica_item,
// SpeedButton8 and gbCartaFrete. Within it the order counts as well: buttons are created before
// the menus and events that click them, because those closures copy the button pointer when they
// are made.
void TF_Nota_Entrada_Detalhe_Novo::CriaListasNota() {
    // ICMS/IPI/PIS/COFINS/ISS lines; a freight note lists its ISS among the other taxes.
    Q_Grid_Tributacao.SQL().SetText(
        QStringLiteral("SELECT T.*,\n"
                       "       DECODE(T.CODIGO_TIPO_IMPOSTO, 1, NVL((SELECT "
                       "DECODE(MAX(C.CODIGO_PAIS_EMPRESA), 5860, 'IVA')\n"
                       "                                               FROM VELDA.CONFIG_VELDA C), 'ICMS'),\n"
                       "              2, 'IPI', 3, 'PIS', 4, 'COFINS', 11, 'ISS') TIPO_IMPOSTO\n"
                       "  FROM VELDA_MAT.V_TRIBUTACAO_ENTRADA T\n"
                       " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
                       "   AND T.CODIGO_TIPO_TRIBUTACAO BETWEEN 1 AND 5\n"
                       "   AND (T.CODIGO_TIPO_IMPOSTO IN (1, 2, 3, 4) OR (T.CODIGO_TIPO_IMPOSTO = 11 AND "
                       "NVL(:frete, 0) <> 1))\n"
                       " ORDER BY TIPO_IMPOSTO"));
    // Every other tax line, of a taxation type 1; with Brazil the five own taxes are left out.
    Q_Outra_Tributacao.SQL().SetText(QStringLiteral(
        "SELECT T.*, I.DESCRICAO NOME_IMPOSTO, I.RETENCAO_FONTE, I.BASE_CALCULO_CUMULATIVA,\n"
        "       I.TIPO_ALIQUOTA_IMP_RETENCAO\n"
        "  FROM VELDA_MAT.V_TRIBUTACAO_ENTRADA T\n"
        "  LEFT JOIN VELDA_FIS.TIPO_IMPOSTO I ON I.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
        "   AND T.CODIGO_TIPO_TRIBUTACAO = 1\n"
        "   AND (NVL(:codigo_pais, 0) <> 55\n"
        "        OR (NVL(:frete, 0) = 1 AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4))\n"
        "        OR (NVL(:frete, 0) <> 1 AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 11)))\n"
        " ORDER BY T.SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    // The descriptions come through left joins, so a cost line with no matching commitment, cost
    // object or account still shows, with those cells blank. ORIGEM has no column in the grid but
    // must stay in the select, since HabilitaExclusaoCusto reads it. Without an ORDER BY the row
    // order is not guaranteed.
    Q_DistribuicaoCusto.SQL().SetText(QStringLiteral(
        "SELECT C.ID_NOTA_ENTRADA_CUSTO, C.SEQUENCIAL_NOTA_ENTRADA, C.CODIGO_EMPENHO, "
        "C.CODIGO_OBJETO_CUSTO,\n"
        "       C.CODIGO_CONTA_CONTABIL, C.VALOR, C.ORIGEM, E.DESCRICAO DESCRICAO_EMPENHO,\n"
        "       O.DESCRICAO DESCRICAO_OBJETO_CUSTO, CC.DESCRICAO DESCRICAO_CONTA_CONTABIL, CC.CONTA\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA_CUSTO C\n"
        "  LEFT JOIN VELDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO\n"
        "  LEFT JOIN VELDA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\n"
        "  LEFT JOIN VELDA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL\n"
        " WHERE C.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"));
    // The freight letter: its CT-e, the letter number as the CT-e's series and number, the issuer.
    Q_CartaFrete.SQL().SetText(
        QStringLiteral("SELECT C.ID_CTE CHAVE_CTE, C.NUMERO_DOCUMENTO NUMERO_CTE, "
                       "C.VALOR_PRESTACAO_SERVICO_TOTAL VALOR_CTE,\n"
                       "       CF.SEQUENCIAL_CARTA_FRETE CHAVE_CARTA_FRETE,\n"
                       "       TO_NUMBER(C.SERIE || C.NUMERO_DOCUMENTO) CARTA_FRETE,\n"
                       "       CF.VALOR_SUBCONTRATACAO VALOR_CARTA_FRETE,\n"
                       "       E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL EMPRESA\n"
                       "  FROM VELDA_FIS.CTE_CARTA_FRETE CF\n"
                       "  JOIN VELDA_FIS.CTE C ON C.ID_CTE = CF.ID_CTE\n"
                       "  LEFT JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
                       " WHERE CF.SEQUENCIAL_CARTA_FRETE = :sequencial_carta_frete"));
    // Grids and labels bind to these sources, not to the queries, so a Reabre method can close and
    // reopen a query without touching any control.
    DS_Grid_Tributacao.SetDataSet(&Q_Grid_Tributacao);
    DS_Outra_Tributacao.SetDataSet(&Q_Outra_Tributacao);
    DS_DistribuicaoCusto.SetDataSet(&Q_DistribuicaoCusto);
    DS_CartaFrete.SetDataSet(&Q_CartaFrete);
    // Being an AfterOpen handler, this runs again at each reopening, so ReabreOutraTributacao need
    // not format anything itself. Q_Grid_Tributacao gets no such handler here, which is why
    // ReabreGridTributacao applies its formats after Open.
    Q_Outra_Tributacao.AfterOpen = [this](data::Dataset&) {
        Formata(Q_Outra_Tributacao, {"BASE_CALCULO", "IMPOSTO_CREDITADO"}, QStringLiteral("##,###,##0.00"));
        // Rates keep four decimals where amounts keep two, so a rate of 7.5 shows as 7.5000.
        Formata(Q_Outra_Tributacao, {"ALIQUOTA"}, QStringLiteral("##,###,##0.0000"));
        // Unlike Formata, this loop uses the result of FieldByName directly, so the three columns
        // have to be present in the result. They arrive through T.* from V_TRIBUTACAO_ENTRADA, and
        // narrowing that select must keep them.
        for (const char* c : {"BASE_CALCULO", "IMPOSTO_CREDITADO", "ALIQUOTA"})
            Q_Outra_Tributacao.FieldByName(QLatin1String(c))->SetEditMask(QString());
    };
    Q_DistribuicaoCusto.AfterOpen = [this](data::Dataset&) {
        // Same pattern as the footer sum on the VALOR column, so the lines and their total read
        // alike.
        Formata(Q_DistribuicaoCusto, {"VALOR"}, QStringLiteral(",0.00"));
    };
    // Moving over the cost lines follows the line's origin, except on a closed note.
    Q_DistribuicaoCusto.AfterScroll = [this](data::Dataset&) {
        // TemNota comes first because Campo needs the form and an open query. With SITUACAO equal
        // to "F" the call is skipped, which leaves the delete button and its menu entry in
        // whatever state they already had; this handler does not disable them.
        if (TemNota() && Campo("SITUACAO")->AsString() != QLatin1String("F")) HabilitaExclusaoCusto();
    };
    // The formats go in before the change event is raised, so that the bound labels pick them up
    // when they read their fields again.
    Q_CartaFrete.AfterOpen = [this](data::Dataset&) {
        Formata(Q_CartaFrete, {"VALOR_CTE", "VALOR_CARTA_FRETE"}, QStringLiteral("##,###,##0.00"));
        // The labels show the values formatted.
        Q_CartaFrete.DataEvent(data::deDataSetChange);
    };

    // The frame is passed as owner and pai as the visual parent, so x is relative to the panel.
    // With a width of 80, the positions 8, 92 and 176 used below leave 4 pixels between
    // neighbours.
    auto botao = [this](const QString& nome, const QString& legenda, const QString& dica, ui::Control* pai,
                        int x) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        b->SetCaption(legenda);
        b->SetHint(dica);
        b->SetBounds(x, 3, 80, 25);
        return b;
    };
    // The closure does not look at the button's Enabled. A menu entry that must be blocked
    // therefore has to be disabled itself, as HabilitaExclusaoCusto does with MenuItem5.
    auto sempre = [](ui::SpeedButton* b) { return [b](ui::Component&) { b->Click(); }; };
    // For events raised by another control, such as a double click on a grid: the grid stays
    // active while the button is disabled, so the state is tested when the event happens, not when
    // the closure is made.
    auto seHabilitado = [](ui::SpeedButton* b) {
        return [b](ui::Component&) {
            if (b->Enabled()) b->Click();
        };
    };

    // Tax lines: the nature of operation above the grid, the add and remove buttons below it.
    Panel8 = new ui::Panel(this, QStringLiteral("Panel8"), GrIcmsIpi);
    Panel8->SetAlign(ui::alTop);
    Panel8->SetHeight(28);
    // Edit1 and Label32 already exist and are moved into the new panel. Bounds are set after the
    // parent because they are measured from it.
    Edit1->SetParent(Panel8);
    Edit1->SetBounds(8, 3, 90, 21);
    Label32->SetParent(Panel8);
    Label32->SetBounds(104, 7, 400, 15);
    Panel13 = new ui::Panel(this, QStringLiteral("Panel13"), GrIcmsIpi);
    Panel13->SetAlign(ui::alBottom);
    Panel13->SetHeight(31);
    b_adiciona_tributacao = botao(QStringLiteral("b_adiciona_tributacao"), QStringLiteral("Adiciona"),
                                  QStringLiteral("Adiciona registro"), Panel13, 8);
    b_exclui_tributacao = botao(QStringLiteral("b_exclui_tributacao"), QStringLiteral("Exclui"),
                                QStringLiteral("Exclui registro"), Panel13, 92);
    grd_Tributacao = new ui::DBGrid(this, QStringLiteral("grd_Tributacao"), GrIcmsIpi);
    // Takes the space left between Panel8 at the top and Panel13 at the bottom, so changing a
    // panel's height resizes the grid without further work.
    grd_Tributacao->SetAlign(ui::alClient);
    grd_Tributacao->SetReadOnly(true);
    // TIPO_IMPOSTO is the alias computed in the query. For tax type 1 it reads "IVA" when the
    // highest CODIGO_PAIS_EMPRESA in the configuration is 5860; otherwise the inner DECODE gives
    // null and NVL turns it into "ICMS". The rows are sorted by this text, so the order is COFINS,
    // ICMS, IPI, ISS, PIS and not that of the codes.
    Colunas(grd_Tributacao, {{"TIPO_IMPOSTO", "Tipo Imposto", 80},
                             {"CODIGO_NATUREZA_OPERACAO", "Natureza", 60},
                             {"DESCRICAO_NATUREZA_OPERACAO", "Descrição", 200},
                             {"TRIBUTACAO", "Tipo", 90},
                             {"BASE_CALCULO", "Base Cálculo", 90},
                             {"ALIQUOTA", "Alíquota", 70},
                             {"IMPOSTO_CREDITADO", "Valor Imposto", 90},
                             {"OBSERVACOES", "Observações", 160}});
    grd_Tributacao->SetDataSource(&DS_Grid_Tributacao);
    PopupMenu5 = new ui::PopupMenu(this, QStringLiteral("PopupMenu5"));
    MenuItem1 = PopupMenu5->AddItem(QStringLiteral("MenuItem1"), QStringLiteral("Adiciona"),
                                    QStringLiteral("Ins"), sempre(b_adiciona_tributacao));
    MenuItem3 = PopupMenu5->AddItem(QStringLiteral("MenuItem3"), QStringLiteral("Exclui"),
                                    QStringLiteral("Ctrl+Del"), sempre(b_exclui_tributacao));
    grd_Tributacao->SetPopupMenu(PopupMenu5);

    // Other taxes.
    Panel12 = new ui::Panel(this, QStringLiteral("Panel12"), GrOutrosImpostos);
    Panel12->SetAlign(ui::alTop);
    Panel12->SetHeight(29);
    b_add_tributacao = botao(QStringLiteral("b_add_tributacao"), QStringLiteral("Adiciona"),
                             QStringLiteral("Adiciona registro "), Panel12, 8);
    b_modifica_tributacao = botao(QStringLiteral("b_modifica_tributacao"), QStringLiteral("Modifica"),
                                  QStringLiteral("Modifica registro "), Panel12, 92);
    b_del_tributacao = botao(QStringLiteral("b_del_tributacao"), QStringLiteral("Exclui"),
                             QStringLiteral("Exclui registro "), Panel12, 176);
    grd_OutrosImpostos = new ui::DBGrid(this, QStringLiteral("grd_OutrosImpostos"), GrOutrosImpostos);
    grd_OutrosImpostos->SetAlign(ui::alClient);
    grd_OutrosImpostos->SetReadOnly(true);
    // NOME_IMPOSTO comes from a left join on TIPO_IMPOSTO, so a tax line whose type has no row
    // there is still listed, with an empty name.
    Colunas(grd_OutrosImpostos, {{"NOME_IMPOSTO", "Imposto", 200},
                                 {"BASE_CALCULO", "Base Cálculo", 100},
                                 {"ALIQUOTA", "Alíquota", 80},
                                 {"IMPOSTO_CREDITADO", "Valor", 100}});
    grd_OutrosImpostos->SetDataSource(&DS_Outra_Tributacao);
    // The double click respects the button's state, whereas the menu entries below use the closure
    // that does not test it.
    grd_OutrosImpostos->OnDblClick = seHabilitado(b_modifica_tributacao);
    PopupMenu7 = new ui::PopupMenu(this, QStringLiteral("PopupMenu7"));
    Adiciona5 = PopupMenu7->AddItem(QStringLiteral("Adiciona5"), QStringLiteral("Adiciona"),
                                    QStringLiteral("Ins"), sempre(b_add_tributacao));
    Modifica5 = PopupMenu7->AddItem(QStringLiteral("Modifica5"), QStringLiteral("Modifica"),
                                    QStringLiteral("Enter"), sempre(b_modifica_tributacao));
    Exclui5 = PopupMenu7->AddItem(QStringLiteral("Exclui5"), QStringLiteral("Exclui"),
                                  QStringLiteral("Ctrl+Del"), sempre(b_del_tributacao));
    grd_OutrosImpostos->SetPopupMenu(PopupMenu7);

    // Cost lines.
    Panel16 = new ui::Panel(this, QStringLiteral("Panel16"), GrCusto);
    Panel16->SetAlign(ui::alTop);
    Panel16->SetHeight(31);
    b_AdicionaCusto = botao(QStringLiteral("b_AdicionaCusto"), QStringLiteral("Adiciona"),
                            QStringLiteral("Adiciona registro"), Panel16, 8);
    b_ModificaCusto = botao(QStringLiteral("b_ModificaCusto"), QStringLiteral("Modifica"),
                            QStringLiteral("Modifica registro"), Panel16, 92);
    b_ExcluiCusto = botao(QStringLiteral("b_ExcluiCusto"), QStringLiteral("Exclui"),
                          QStringLiteral("Exclui registro"), Panel16, 176);
    grd_DistribuicaoCusto = new ui::cxGrid(this, QStringLiteral("grd_DistribuicaoCusto"), GrCusto);
    grd_DistribuicaoCusto->SetAlign(ui::alClient);
    view_DistribuicaoCusto = new ui::GridTableView(this, QStringLiteral("view_DistribuicaoCusto"));
    // The grid shows a view only through a level, so the view created above stays invisible until
    // it is attached here.
    grd_DistribuicaoCusto->Levels()->Add(QStringLiteral("grd_DistribuicaoCustoLevel1"))->SetGridView(view_DistribuicaoCusto);
    for (const auto& [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"CODIGO_EMPENHO", "Cód.", 60},
             {"DESCRICAO_EMPENHO", "Empenho", 180},
             {"CODIGO_OBJETO_CUSTO", "Cód.", 60},
             {"DESCRICAO_OBJETO_CUSTO", "Objeto Custo", 160},
             {"CONTA", "Cód.", 60},
             {"DESCRICAO_CONTA_CONTABIL", "Conta Contábil", 160},
             {"VALOR", "Valor", 90}}) {
        // The component name is built from the field name, not the caption: "Cód." heads three
        // columns, while the field names are all different.
        ui::GridColumn* c = view_DistribuicaoCusto->CreateColumn(QStringLiteral("view_DistribuicaoCusto") + QLatin1String(campo));
        c->DataBinding.FieldName = QString::fromLatin1(campo);
        c->Caption = QString::fromUtf8(titulo);
        c->Width = largura;
        c->Options.Editing = false;
        // The distributed amount, summed at the foot.
        if (QByteArray(campo) == "VALOR")
            view_DistribuicaoCusto->DataController.Summary.AddFooterItem(c, ui::skSum, QStringLiteral(",0.00"));
    }
    view_DistribuicaoCusto->OptionsData.Editing = false;
    view_DistribuicaoCusto->OptionsView.GroupByBox = false;
    // The sum registered for VALOR appears in this footer band, so switching it off hides the
    // total.
    view_DistribuicaoCusto->OptionsView.Footer = true;
    view_DistribuicaoCusto->DataController.SetDataSource(&DS_DistribuicaoCusto);
    view_DistribuicaoCusto->OnDblClick = [this](ui::GridTableView&) { b_ModificaCusto->Click(); };
    PopupMenu8 = new ui::PopupMenu(this, QStringLiteral("PopupMenu8"));
    MenuItem2 = PopupMenu8->AddItem(QStringLiteral("MenuItem2"), QStringLiteral("Adiciona"),
                                    QStringLiteral("Ins"), sempre(b_AdicionaCusto));
    MenuItem4 = PopupMenu8->AddItem(QStringLiteral("MenuItem4"), QStringLiteral("Modifica"),
                                    QStringLiteral("Enter"), sempre(b_ModificaCusto));
    MenuItem5 = PopupMenu8->AddItem(QStringLiteral("MenuItem5"), QStringLiteral("Exclui"),
                                    QStringLiteral("Ctrl+Del"), sempre(b_ExcluiCusto));
    grd_DistribuicaoCusto->SetPopupMenu(PopupMenu8);

    // The items list opens the item on a double click, as "Modifica" does.
    grd_ItensEntrada->OnDblClick = sempre(b_modifica_item);

    // Return occurrence reports: the entries run the group's buttons.
    PopupMenu10 = new ui::PopupMenu(this, QStringLiteral("PopupMenu10"));
    // SpeedButton8 and SpeedButton9 are not created here; they must be there before this method
    // runs, since their pointers are copied into the entries.
    MenuItem9 = PopupMenu10->AddItem(QStringLiteral("MenuItem9"), QStringLiteral("Adiciona"), QString(),
                                      sempre(SpeedButton8));
    MenuItem11 = PopupMenu10->AddItem(QStringLiteral("MenuItem11"), QStringLiteral("Exclui"), QString(),
                                      sempre(SpeedButton9));
    GroupBox6->SetPopupMenu(PopupMenu10);

    // The freight letter the note pays.
    data::DataSource* fonte = F_Nota_Entrada_Novo ? &F_Nota_Entrada_Novo->DS_Nota_Entrada : &DS_MainTable;
    // One value a row, packed so that the group keeps the right-hand column within the header.
    gbCartaFrete->SetHeight(105);
    // Counts from zero for the position and, once incremented, from one for the component names:
    // the first row sits at y = 14 and is named lblCartaFrete1.
    int n = 0;
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CHAVE_CTE", "Chave CTe"},
             {"NUMERO_CTE", "Número CTe"},
             {"VALOR_CTE", "Valor CTe"},
             {"CHAVE_CARTA_FRETE", "Chave Carta Frete"},
             {"CARTA_FRETE", "Carta Frete"},
             {"VALOR_CARTA_FRETE", "Vlr Carta Frete"},
             {"EMPRESA", "Empresa"}}) {
        // Rows are 13 pixels high and 13 apart, so they touch without overlapping. The seventh has
        // n = 6, giving y = 14 + 78 = 92 and ending at 105, exactly the height set for the group.
        // Another row needs a taller group.
        const int y = 14 + 13 * n;
        ++n;
        auto* l = new ui::Label(this, QStringLiteral("lblCartaFrete%1").arg(n), gbCartaFrete);
        l->SetCaption(QString::fromUtf8(titulo));
        l->SetBounds(6, y, 102, 13);
        auto* t = new ui::DBText(this, QStringLiteral("txtCartaFrete%1").arg(n), gbCartaFrete);
        t->SetBounds(108, y, 146, 13);
        // These labels read the freight letter query, unlike the contract fields further down,
        // which are bound to the note through fonte.
        t->SetDataSource(&DS_CartaFrete);
        t->SetDataField(QString::fromLatin1(campo));
    }

    // The expense contract and the installment the note pays.
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int yy, int largura) {
        auto* l = new ui::Label(this, nome, grbContratoDespesas);
        l->SetCaption(texto);
        l->SetBounds(x, yy, largura, 15);
        return l;
    };
    // fonte is chosen once, when the lists are built: the note form's data source if the form
    // exists, DS_MainTable otherwise. The edits keep that source afterwards, even if the form
    // pointer changes later.
    auto editContrato = [this, fonte](const QString& nome, const QString& campo, int x, int yy, int largura) {
        auto* e = new ui::DBEdit(this, nome, grbContratoDespesas);
        e->SetBounds(x, yy, largura, 21);
        e->SetDataSource(fonte);
        e->SetDataField(campo);
        return e;
    };
    auto lupa = [this](const QString& nome, int x, int yy) {
        auto* b = new ui::SpeedButton(this, nome, grbContratoDespesas);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(x, yy, 23, 21);
        return b;
    };
    rotulo(QStringLiteral("lblContrato"), QStringLiteral("Contrato"), 6, 20, 56);
    // Bound straight to the note's ID_CONTRATO, so what is typed goes into the note's record; the
    // description beside it is another field of the same source.
    edtContrato = editContrato(QStringLiteral("edtContrato"), QStringLiteral("ID_CONTRATO"), 64, 17, 60);
    btnContrato = lupa(QStringLiteral("btnContrato"), 126, 17);
    txtContrato = new ui::DBText(this, QStringLiteral("txtContrato"), grbContratoDespesas);
    txtContrato->SetBounds(152, 20, 102, 15);
    txtContrato->SetDataSource(fonte);
    txtContrato->SetDataField(QStringLiteral("DESCRICAO_CONTRATO"));
    rotulo(QStringLiteral("lblParcela"), QStringLiteral("Parcela"), 6, 43, 56);
    edtParcela = editContrato(QStringLiteral("edtParcela"), QStringLiteral("NUMERO_TITULO"), 64, 40, 60);
    btnParcela = lupa(QStringLiteral("btnParcela"), 126, 40);
    txtValor = new ui::DBText(this, QStringLiteral("txtValor"), grbContratoDespesas);
    txtValor->SetBounds(152, 43, 102, 15);
    txtValor->SetDataSource(fonte);
    txtValor->SetDataField(QStringLiteral("VALOR_TITULO"));
    rotulo(QStringLiteral("lblVencimentoParcela"), QStringLiteral("Vencimento"), 6, 66, 56);
    edtDataVencimento = new ui::DBDateEdit(this, QStringLiteral("edtDataVencimento"), grbContratoDespesas);
    edtDataVencimento->SetBounds(64, 63, 100, 21);
    edtDataVencimento->SetDataSource(fonte);
    edtDataVencimento->SetDataField(QStringLiteral("VENCIMENTO_PARCELA"));
    edtDataVencimento->OnExit = [this](ui::Component& s) { edtDataVencimentoExit(s); };
    // Lets the keyboard reach the "..." button beside an edit: key code 114 is F3. The button's
    // Enabled is tested at each key press, so a disabled button stays out of reach from the
    // keyboard too.
    auto f3 = [](ui::SpeedButton* b) {
        return [b](ui::Control&, int& key, ui::TShiftState) {
            if (key == 114 && b->Enabled()) b->Click();
        };
    };
    // Wired only now because f3 copies the button pointer, and both buttons had to be created
    // first.
    edtContrato->OnKeyDown = f3(btnContrato);
    edtParcela->OnKeyDown = f3(btnParcela);
    // edtParcelaExit takes no sender, so the lambda drops it; the other handlers wired here pass
    // theirs on.
    edtParcela->OnExit = [this](ui::Component&) { edtParcelaExit(); };
    edtContrato->OnExit = [this](ui::Component& s) { edtContratoExit(s); };
    btnContrato->OnClick = [this](ui::Component& s) { btnContratoClick(s); };
    btnParcela->OnClick = [this](ui::Component& s) { btnParcelaClick(s); };
}

// Reloads the tax lines for the note's current record. Both parameters are read from that record,
// so call it again after the note moves or its freight flag changes.
void TF_Nota_Entrada_Detalhe_Novo::ReabreGridTributacao() {
    // Closed first so that Open runs the SQL again with the new parameter values.
    Q_Grid_Tributacao.Close();
    Q_Grid_Tributacao.ParamByName(QStringLiteral("sequencial_nota_entrada"))
        ->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    // With EH_FRETE equal to 1 the query drops tax type 11 (ISS) from this grid; with 0 or null,
    // NVL makes the test 0 <> 1 and the ISS line stays.
    Q_Grid_Tributacao.ParamByName(QStringLiteral("frete"))->SetValue(Campo("EH_FRETE")->Value());
    Q_Grid_Tributacao.Open();
    Formata(Q_Grid_Tributacao, {"BASE_CALCULO", "IMPOSTO_CREDITADO"}, QStringLiteral("#,###,###,##0.00"));
    Formata(Q_Grid_Tributacao, {"ALIQUOTA"}, QStringLiteral("#,###,###,##0.0000"));
    // The formats were set after the query opened, so the grid is told to read the fields again
    // and show them.
    Q_Grid_Tributacao.DataEvent(data::deDataSetChange);
}

// For a company outside country 55 the query filters by taxation type alone, so ICMS or IPI lines
// of taxation type 1 show here as well as in the first grid. A country that is not found counts as
// 0 through NVL and falls in the same case.
void TF_Nota_Entrada_Detalhe_Novo::ReabreOutraTributacao() {
    Q_Outra_Tributacao.Close();
    Q_Outra_Tributacao.ParamByName(QStringLiteral("sequencial_nota_entrada"))
        ->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    // The country of the note's company decides which taxes are "other".
    Q_Outra_Tributacao.ParamByName(QStringLiteral("codigo_pais"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIS.PAIS, VELDA_FIS.EMPRESA"),
                                   QStringLiteral("PAIS.CODIGO_PAIS"),
                                   QStringLiteral("EMPRESA.CODIGO_EMPRESA"), Campo("CODIGO_EMPRESA")->Value(),
                                   QStringLiteral("PAIS.ID_PAIS = EMPRESA.ID_PAIS")));
    // Must agree with the flag given to Q_Grid_Tributacao, so that in country 55 an ISS line of
    // taxation type 1 lands in exactly one grid. With frete = 1, type 11 is outside (1, 2, 3, 4)
    // and appears here while the other grid drops it; with frete = 0, it is excluded here and kept
    // there.
    Q_Outra_Tributacao.ParamByName(QStringLiteral("frete"))->SetValue(Campo("EH_FRETE")->Value());
    Q_Outra_Tributacao.Open();
}

// Sets no format and no button state itself: the AfterOpen and AfterScroll handlers assigned in
// CriaListasNota take care of both.
void TF_Nota_Entrada_Detalhe_Novo::ReabreDistribuicaoCusto() {
    Q_DistribuicaoCusto.Close();
    Q_DistribuicaoCusto.ParamByName(QStringLiteral("sequencial_nota_entrada"))
        ->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_DistribuicaoCusto.Open();
}

// The group's visibility follows the note's key, not the query's result: a key that finds no row
// still shows the group, with empty values.
void TF_Nota_Entrada_Detalhe_Novo::ReabreCartaFrete() {
    const QVariant carta = Campo("SEQUENCIAL_CARTA_FRETE")->Value();
    // A note without a freight letter also closes the query, so the values of the previous note's
    // letter do not linger behind the hidden group.
    if (carta.isNull()) {
        Q_CartaFrete.Close();
        gbCartaFrete->SetVisible(false);
        return;
    }
    Q_CartaFrete.Close();
    Q_CartaFrete.ParamByName(QStringLiteral("sequencial_carta_frete"))->SetValue(carta);
    // CARTA_FRETE is computed by joining series and number as text and converting the result to a
    // number, which drops leading zeros: series "001" and number "4567" give 0014567, shown as
    // 14567.
    Q_CartaFrete.Open();
    gbCartaFrete->SetVisible(true);
}

// Deletion is refused only for a cost line whose ORIGEM is "A"; other values, an empty one
// included, leave it allowed. The Active test comes first so that the field is not read from a
// closed query, and a closed query counts as allowed.
void TF_Nota_Entrada_Detalhe_Novo::HabilitaExclusaoCusto() {
    const bool manual =
        !Q_DistribuicaoCusto.Active() ||
        Q_DistribuicaoCusto.FieldByName(QStringLiteral("ORIGEM"))->AsString() != QLatin1String("A");
    // Button and menu entry change together, because the entry's closure clicks the button without
    // testing its state.
    b_ExcluiCusto->SetEnabled(manual);
    MenuItem5->SetEnabled(manual);
}
