/*
 * Builds a view-only window with an order item's figures at the top and a grid of incoming notes
 * below. The top part holds no data of its own: its texts are bound to the data source given to
 * the constructor and follow that source's current row. The grid reads Q_Notas, whose statement is
 * set once in the constructor and run by AbreNotas with the order's year, number and material. The
 * window therefore has to be constructed first, and shows no notes until AbreNotas is called.
 */
#include "incoming/register/U_Nota_Entrada_Detalhe_OC_Novo.h"

#include "core/U_DataModule_Library.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

// itemOrdem is kept by the bound texts and not copied, so it must live as long as they do. The
// controls are built from the outside in, since each needs its parent to exist.
TF_Nota_Entrada_Detalhe_OC_Novo::TF_Nota_Entrada_Detalhe_OC_Novo(ui::Component* owner,
                                                                 data::DataSource* itemOrdem)
    : TF_DetailGrid2(owner, QStringLiteral("F_Nota_Entrada_Detalhe_OC_Novo")),
      Q_Notas(&Data_Base(), "Q_Notas"),
      DS_Notas(&Q_Notas, QStringLiteral("DS_Notas")) {
    SetCaption(QStringLiteral("Notas de Entrada vinculadas ao Item da Ordem de Compra"));
    SetClientWidth(900);
    SetClientHeight(420);
    // Only for viewing.
    B_Novo->SetVisible(false);
    // Hidden together with B_Novo, so the buttons inherited from the base form offer no way to add
    // or save here.
    B_Grava->SetVisible(false);
    // The model code is the note's own and falls back to its category's. A filled
    // DATA_BAIXA_DIVERGENCIA outranks SITUACAO, so a note in 'D' with that date reads 'FECHADA'
    // and without it 'DIVERGÊNCIAS'; a letter not listed, or none, also reads 'FECHADA'. Notes are
    // reached through the order's year and number. Company and category are inner joins, so a note
    // lacking either is not listed, while a missing supplier or model only leaves blanks.
    Q_Notas.SQL().SetText(QStringLiteral(
        "SELECT NVL(MN.CODIGO, MC.CODIGO) CODIGO_MODELO_DOCUMENTO, N.ESPECIE, N.SERIE, N.NOTA_ENTRADA "
        "DOCUMENTO,\n"
        "       N.DATA_EMISSAO, N.DATA_ENTRADA,\n"
        "       CASE WHEN N.DATA_BAIXA_DIVERGENCIA IS NOT NULL THEN 'FECHADA'\n"
        "            ELSE DECODE(N.SITUACAO, 'A', 'ABERTA', 'C', 'CANCELADA', 'R', 'DENEGADA', 'D', "
        "'DIVERGÊNCIAS',\n"
        "                        'V', 'ADVERTÊNCIAS', 'FECHADA') END DESCRICAO_SITUACAO,\n"
        "       N.CODIGO_FORNECEDOR REMETENTE, F.RAZAO_SOCIAL,\n"
        "       IC.QUANTIDADE, IC.CODIGO_UNIDADE_MEDIDA, IC.VALOR_UNITARIO, IC.VALOR_TOTAL\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA N\n"
        "  JOIN VELDA_MAT.V_ORDEM_COMPRA_ENTREGUE OE ON OE.SEQUENCIAL_NOTA_ENTRADA = "
        "N.SEQUENCIAL_NOTA_ENTRADA\n"
        "  JOIN VELDA_MAT.ITEM_COMPRA IC ON IC.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA\n"
        "                              AND IC.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA\n"
        "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        "  JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA_ENT = "
        "N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
        "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD MN ON MN.ID_MODELO_DOCUMENTO_EFD = "
        "N.ID_MODELO_DOCUMENTO_EFD\n"
        "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = "
        "C.ID_MODELO_DOCUMENTO_EFD\n"
        "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
        " WHERE IC.ANO_ORDEM_COMPRA = :ano_ordem_compra AND IC.NUMERO_ORDEM_COMPRA = :numero_ordem_compra\n"
        "   AND IC.CODIGO_MATERIAL = :codigo_material\n"
        " ORDER BY N.NOTA_ENTRADA DESC"));
    // Done in AfterOpen because AbreNotas closes and opens the query for each item, and the
    // formats have to hold after every one of those opens.
    Q_Notas.AfterOpen = [this](data::Dataset&) {
        // The part after the semicolon is for negative values: 1234.5 gets a thousands separator
        // and four decimals, and -2 is shown with a leading minus as -2.0000.
        Q_Notas.FieldByName(QStringLiteral("QUANTIDADE"))
            ->SetDisplayFormat(QStringLiteral(",0.0000;-,0.0000"));
        for (const char* c : {"VALOR_UNITARIO", "VALOR_TOTAL"})
            Q_Notas.FieldByName(QLatin1String(c))->SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    };

    // The order item.
    auto* topo = new ui::Panel(this, QStringLiteral("pnlItemOrdem"), this);
    topo->SetAlign(ui::alTop);
    topo->SetHeight(122);
    // Always places the label on the top panel, which is why the group box further down creates
    // its labels without it.
    auto rotulo = [this, topo](const QString& nome, const QString& texto, int x, int y, int largura) {
        auto* l = new ui::Label(this, nome, topo);
        l->SetCaption(texto);
        l->SetBounds(x, y, largura, 15);
        return l;
    };
    // Takes the parent as an argument because it serves both the panel and the group box. Each
    // text reads its field from itemOrdem, so nothing has to be loaded or refreshed here.
    auto valor = [this, itemOrdem](ui::Control* pai, const QString& nome, const QString& campo, int x, int y,
                                   int largura) {
        auto* t = new ui::DBText(this, nome, pai);
        t->SetBounds(x, y, largura, 15);
        t->SetDataSource(itemOrdem);
        t->SetDataField(campo);
        return t;
    };
    rotulo(QStringLiteral("Label1"), QStringLiteral("Material"), 8, 8, 110);
    // Created empty; this class does not fill it, so whoever opens the window sets the material's
    // text through the public member.
    lblMaterial = rotulo(QStringLiteral("lblMaterial"), QString(), 134, 8, 500);
    int y = 28;
    // Rows start at 28 and step by 22, giving 28, 50, 72 and 94. The last one ends at 109, inside
    // the panel's height of 122; a fifth row would start at 116 and be cut off.
    for (const auto& [nome, texto, campo] :
         std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"Label2", "Ano / Ordem Compra", "ANO_NUMERO_ORDEM_COMPRA"},
             {"Label3", "Valor Unitário", "VALOR_UNITARIO"},
             {"Label4", "Impostos", "VALOR_IMPOSTOS"},
             {"Label5", "Frete", "FRETE"}}) {
        rotulo(QString::fromLatin1(nome), QString::fromUtf8(texto), 8, y, 124);
        valor(topo, QStringLiteral("txt") + QString::fromLatin1(campo), QString::fromLatin1(campo), 134, y,
              136);
        y += 22;
    }
    // The second column starts again at the height of the first, so its three rows line up with
    // the first three on the left.
    y = 28;
    for (const auto& [nome, texto, campo] :
         std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"Label6", "Acréscimos", "ACRESCIMO_VALOR"},
             {"Label7", "Descontos", "DESCONTO_VALOR"},
             {"Label8", "Valor Total", "VALOR_TOTAL"}}) {
        rotulo(QString::fromLatin1(nome), QString::fromUtf8(texto), 280, y, 90);
        valor(topo, QStringLiteral("txt") + QString::fromLatin1(campo), QString::fromLatin1(campo), 372, y,
              150);
        y += 22;
    }
    auto* quantidades = new ui::GroupBox(this, QStringLiteral("grpQuantidade"), topo);
    quantidades->SetCaption(QStringLiteral("Quantidade"));
    quantidades->SetBounds(530, 24, 360, 92);
    // Positions now count from the group box: rows at 20, 42 and 64, the last ending at 79 within
    // its height of 92.
    y = 20;
    for (const auto& [nome, texto, campo] :
         std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"Label9", "Quantidade Comprada", "QUANTIDADE"},
             {"Label10", "Quantidade Recebida", "QUANTIDADE_RECEBIDA"},
             {"Label11", "Saldo", "QUANTIDADE_SALDO"}}) {
        auto* l = new ui::Label(this, QString::fromLatin1(nome), quantidades);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(8, y, 140, 15);
        valor(quantidades, QStringLiteral("txt") + QString::fromLatin1(campo), QString::fromLatin1(campo),
              150, y, 200);
        y += 22;
    }

    // The notes.
    grpNotas = new ui::GroupBox(this, QStringLiteral("grpNotas"), this);
    grpNotas->SetCaption(QStringLiteral(" Notas de Entrada "));
    // Takes the space the top panel leaves, so the grid grows and shrinks with the window.
    grpNotas->SetAlign(ui::alClient);
    grdNotas = new ui::cxGrid(this, QStringLiteral("grdNotas"), grpNotas);
    grdNotas->SetAlign(ui::alClient);
    grdNotasDBTableView1 = new ui::GridTableView(this, QStringLiteral("grdNotasDBTableView1"));
    // The level is what ties the view to the grid; without it the columns created below would
    // belong to a view the grid does not show.
    grdNotas->Levels()->Add(QStringLiteral("grdNotasLevel1"))->SetGridView(grdNotasDBTableView1);
    // Both are null until the loop meets their field names, and the footer uses them right after
    // it. Renaming or dropping QUANTIDADE or VALOR_TOTAL in the list would pass a null column on.
    ui::GridColumn* quantidade = nullptr;
    ui::GridColumn* total = nullptr;
    for (const auto& [campo, titulo, largura] :
         std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"CODIGO_MODELO_DOCUMENTO", "Mod.", 40},
             {"ESPECIE", "Esp.", 40},
             {"SERIE", "Série", 40},
             {"DOCUMENTO", "Documento", 65},
             {"DATA_EMISSAO", "Emissão", 70},
             {"DATA_ENTRADA", "Entrada", 70},
             {"DESCRICAO_SITUACAO", "Situação", 85},
             {"REMETENTE", "Remetente", 60},
             {"RAZAO_SOCIAL", "Razão Social", 130},
             {"QUANTIDADE", "Quantidade", 75},
             {"CODIGO_UNIDADE_MEDIDA", "Unid.", 40},
             {"VALOR_UNITARIO", "Unitário", 70},
             {"VALOR_TOTAL", "Valor Total", 80}}) {
        auto* c = grdNotasDBTableView1->CreateColumn(QStringLiteral("grdNotasDBTableView1") +
                                                     QString::fromLatin1(campo));
        c->Caption = QString::fromUtf8(titulo);
        // The name must be one that Q_Notas returns, aliases included: DOCUMENTO stands for
        // NOTA_ENTRADA and REMETENTE for CODIGO_FORNECEDOR.
        c->DataBinding.FieldName = QString::fromLatin1(campo);
        c->Width = largura;
        if (QLatin1String(campo) == QLatin1String("QUANTIDADE")) quantidade = c;
        if (QLatin1String(campo) == QLatin1String("VALOR_TOTAL")) total = c;
    }
    grdNotasDBTableView1->OptionsData.Editing = false;
    grdNotasDBTableView1->OptionsView.Footer = true;
    grdNotasDBTableView1->OptionsView.GroupByBox = false;
    grdNotasDBTableView1->DataController.Summary.AddFooterItem(quantidade, ui::skSum,
                                                               QStringLiteral(",0.0000"));
    grdNotasDBTableView1->DataController.Summary.AddFooterItem(total, ui::skSum, QStringLiteral(",0.00"));
    // The query is still closed at this point; the rows arrive with the first AbreNotas.
    grdNotasDBTableView1->DataController.SetDataSource(&DS_Notas);
    // Kept last, so that the base form's creation step finds the controls already in place.
    Create();
}

// Can be called again for another item: the close drops the previous rows before the parameters
// change. A null year, number or material opens an empty list, since an SQL comparison with null
// is not true.
void TF_Nota_Entrada_Detalhe_OC_Novo::AbreNotas(const QVariant& ano, const QVariant& numero,
                                                const QVariant& material) {
    Q_Notas.Close();
    Q_Notas.ParamByName(QStringLiteral("ano_ordem_compra"))->SetValue(ano);
    Q_Notas.ParamByName(QStringLiteral("numero_ordem_compra"))->SetValue(numero);
    Q_Notas.ParamByName(QStringLiteral("codigo_material"))->SetValue(material);
    Q_Notas.Open();
}
