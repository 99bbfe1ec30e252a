/*
 * Shows how much of each product is still for sale on one day, split by sales region or by sales
 * team. The constructor prepares both variants side by side, each with its own query, data source
 * and report. FormShow reads the company's parameter into vFiltro_digitacao_pedido, fills the
 * matching query with values from the owning order list, opens it and puts it in the grid. The
 * print button picks its report from that same field, so it does nothing until a show has set the
 * field to R or E.
 */
#include "sales/orders/U_DigitacaoPedidoConsultaSaldo.h"

#include <QDateTime>

#include "core/C_Global_Form.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Preview.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/rtl/Variants.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "sales/orders/U_DigitacaoPedido.h"

namespace {

// The availability of the day by region (R) or by sales team (E); only products allocated to it.
QString sqlEstoque(bool porEquipe) {
    // The alias at the end matters: MontaRelatorio binds the report's group text to REGIAO_VENDA
    // or EQUIPE_VENDA. Region 7 comes out as 007 with a leading blank, because TO_CHAR keeps room
    // for the sign.
    const QString grupo =
        porEquipe
            ? QStringLiteral("EV.CODIGO_EQUIPE_VENDA || ' - ' || EV.DESCRICAO EQUIPE_VENDA")
            : QStringLiteral("TO_CHAR(RV.SEQUENCIAL_REGIAO_VENDA, '000') || ' - ' || RV.NOME REGIAO_VENDA");
    // Both allocation tables take the alias D, so the shared part of the statement can read
    // D.QUANTIDADE_INICIAL, D.QUANTIDADE_REALOCADA and D.VENDIDO without knowing the variant.
    const QString tabelas =
        porEquipe ? QStringLiteral("VELDA_VEN.DISPONIBILIDADE_EQUIPE_VENDA D, VELDA_VEN.EQUIPE_VENDA EV")
                  : QStringLiteral("VELDA_VEN.DISPONIBILIDADE_REGIAO D, VELDA_FIN.REGIAO_VENDA RV");
    // Each variant has a parameter the other lacks, and FormShow must set the right one. The team
    // code is bound as text, hence TO_NUMBER; the region is bound as an integer and compared
    // directly.
    const QString juncao = porEquipe
                               ? QStringLiteral(
                                     "   AND EV.ID_EQUIPE_VENDA = D.ID_EQUIPE_VENDA\n"
                                     "   AND EV.CODIGO_EQUIPE_VENDA = TO_NUMBER(:CODIGO_EQUIPE_VENDA)\n")
                               : QStringLiteral(
                                     "   AND RV.SEQUENCIAL_REGIAO_VENDA = D.SEQUENCIAL_REGIAO_VENDA\n"
                                     "   AND D.SEQUENCIAL_REGIAO_VENDA = :REGIAO_VENDA\n");
    // The outer SELECT exists because DISPONIVEL is computed from the aliases ESTOQUE and
    // VENDIDOS, which cannot be used at the level that defines them. With 100 initial, 20
    // reallocated and 45 sold, ESTOQUE is 120 and DISPONIVEL 75. Nothing clamps the result, so
    // selling more than allocated gives a negative balance. A product whose initial quantity is
    // null or zero is left out, even when some was reallocated to it.
    return QStringLiteral(
               "SELECT X.*, X.ESTOQUE - X.VENDIDOS DISPONIVEL FROM (\n"
               "SELECT USER USUARIO, DV.DATA, ") +
           grupo +
           QStringLiteral(
               ",\n"
               "       SUBSTR(TO_CHAR(P.CODIGO_PRODUTO, '000000') || '-' || SUBSTR(P.DESCRICAO, 1, 200), 1, "
               "210)\n"
               "         DESCRICAO_PRODUTO,\n"
               "       NVL(D.QUANTIDADE_INICIAL, 0) + NVL(D.QUANTIDADE_REALOCADA, 0) ESTOQUE,\n"
               "       NVL(D.VENDIDO, 0) VENDIDOS, P.DESCRICAO\n"
               "  FROM VELDA_VEN.DISPONIBILIDADE_VENDA DV, VELDA_VEN.DISPONIBILIDADE_PRODUTO DP,\n"
               "       VELDA_VEN.PRODUTO P, ") +
           tabelas +
           QStringLiteral(
               "\n WHERE DV.CODIGO_EMPRESA = :CODIGO_EMPRESA AND TRUNC(DV.DATA) = TRUNC(:DATA)\n"
               "   AND DP.ID_DISPONIBILIDADE_VENDA = DV.ID_DISPONIBILIDADE_VENDA\n"
               "   AND P.SEQUENCIAL_PRODUTO = DP.SEQUENCIAL_PRODUTO\n"
               "   AND D.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO\n") +
           juncao + QStringLiteral("   AND D.QUANTIDADE_INICIAL > 0) X\n ORDER BY X.DESCRICAO");
}

}  // namespace

// Neither query is opened here, since company, date and region or team are known only when the
// form is shown. The queries come first because the data sources and the reports are built on
// them.
TF_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo(ui::Component* owner, const QString& name)
    : TF_Single_Form5(owner, name) {
    SetCaption(QStringLiteral("Consulta Saldo Estoque"));
    SetClientWidth(760);
    SetClientHeight(420);
    // The unique_ptr owns the query; the public Q_ConsultaEstoqueR is only a second pointer to it
    // and must not be deleted. The other queries and the reports follow the same pattern.
    estoqueR_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_ConsultaEstoqueR"));
    Q_ConsultaEstoqueR = estoqueR_.get();
    Q_ConsultaEstoqueR->SQL().SetText(sqlEstoque(false));
    estoqueE_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_ConsultaEstoqueE"));
    Q_ConsultaEstoqueE = estoqueE_.get();
    Q_ConsultaEstoqueE->SQL().SetText(sqlEstoque(true));
    // The formats are set after each opening, on the fields of the dataset just opened. They group
    // thousands and keep three decimals, as the report columns do.
    for (data::Query* q : {Q_ConsultaEstoqueR, Q_ConsultaEstoqueE})
        q->AfterOpen = [](data::Dataset& d) {
            for (const char* c : {"ESTOQUE", "VENDIDOS", "DISPONIVEL"})
                d.FieldByName(QLatin1String(c))->SetDisplayFormat(QStringLiteral(",0.000"));
        };
    dsEstoqueR_ =
        std::make_unique<data::DataSource>(Q_ConsultaEstoqueR, QStringLiteral("DS_ConsultaEstoqueR"));
    dsEstoqueE_ =
        std::make_unique<data::DataSource>(Q_ConsultaEstoqueE, QStringLiteral("DS_ConsultaEstoqueE"));
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetReadOnly(true);
    struct Coluna {
        const char *campo, *titulo;
        int largura;
    };
    // Titles go through fromUtf8 because of their accents, while field names are plain ASCII and
    // can use QLatin1String. The field names must match the aliases in sqlEstoque.
    for (const Coluna& c :
         {Coluna{"DESCRICAO_PRODUTO", "Descrição Produto", 420}, Coluna{"ESTOQUE", "Alocado ", 100},
          Coluna{"VENDIDOS", "Vendidos", 100}, Coluna{"DISPONIVEL", "Saldo p/ Venda", 100}}) {
        auto* col = DBGrid1->Columns.Add();
        col->FieldName = QLatin1String(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
    SpeedButton1 = CriaBotaoBarra(this, ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("&Imprime"),
                                  QStringLiteral("Imprimir"), ui::blGlyphTop);
    SpeedButton1->OnClick = [this](ui::Component& s) { SpeedButton1Click(s); };
    SpeedButton1->SetLeft(0);
    // The exit button is moved to just after the print button, so its place follows that button's
    // width.
    B_Sair->SetLeft(SpeedButton1->Width());
    relatorioR_ = std::make_unique<report::Report>(QStringLiteral("RB_RelatorioR"));
    relatorioE_ = std::make_unique<report::Report>(QStringLiteral("RB_RelatorioE"));
    RB_RelatorioR = relatorioR_.get();
    RB_RelatorioE = relatorioE_.get();
    // The flag must agree with the query passed: it selects the group label and the group field,
    // and only the matching statement returns that field.
    MontaRelatorio(*RB_RelatorioR, *Q_ConsultaEstoqueR, false);
    MontaRelatorio(*RB_RelatorioE, *Q_ConsultaEstoqueE, true);
}

// Defined here because the header only forward-declares Query, DataSource and Report, and
// unique_ptr needs the complete types to delete them. Members go in reverse order of declaration,
// so reports and data sources are gone before the queries they use.
TF_DigitacaoPedidoConsultaSaldo::~TF_DigitacaoPedidoConsultaSaldo() = default;

// Lays out one report on a width of 190 units. The handlers set here keep running after the method
// returns, so they capture the elements and a shared counter, not local references.
void TF_DigitacaoPedidoConsultaSaldo::MontaRelatorio(report::Report& r, data::Query& Q, bool porEquipe) {
    using report::TAlignment;
    r.Title = QStringLiteral("Saldo Estoque");
    r.SetDataPipeline(report::PipelineDe(Q));
    // Sets the font size and returns the base Element type, which is why callers that need a
    // member of the real class cast the result back. The default is 8 points; the footer passes 7.
    auto texto = [](report::Band&, report::Element* e, double pontos = 8) {
        e->Font.setPointSize(int(pontos));
        return e;
    };
    r.PageHeader.Height = 32;
    auto* logo = r.PageHeader.Add<report::Image>(QStringLiteral("ppImage1"), 0.0, 0.0, 30.0, 14.0);
    auto* titulo = r.PageHeader.Add<report::Label>(QStringLiteral("ppTitulo"), QStringLiteral("Saldo Estoque"), 35.0,
                                                   3.0, 120.0, 8.0);
    titulo->Font.setPointSize(14);
    titulo->Font.setBold(true);
    titulo->Alignment = TAlignment::Center;
    texto(r.PageHeader, r.PageHeader.Add<report::Label>(QStringLiteral("ppLabelGrupo"),
                                                        porEquipe ? QStringLiteral("Equipe de Venda:")
                                                                  : QStringLiteral("Região de Venda:"),
                                                        0.0, 16.0, 28.0, 5.0));
    texto(r.PageHeader, r.PageHeader.Add<report::DBText>(QStringLiteral("ppDBGrupo"),
                                                         porEquipe ? QStringLiteral("EQUIPE_VENDA")
                                                                   : QStringLiteral("REGIAO_VENDA"),
                                                         28.0, 16.0, 110.0, 5.0));
    texto(r.PageHeader, r.PageHeader.Add<report::Label>(QStringLiteral("ppLabelData"), QStringLiteral("Data:"), 145.0,
                                                        16.0, 12.0, 5.0));
    auto* data = static_cast<report::DBText*>(texto(
        r.PageHeader, r.PageHeader.Add<report::DBText>(QStringLiteral("ppDBData"), QStringLiteral("DATA"), 157.0,
                                                       16.0, 33.0, 5.0)));
    data->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    struct Coluna {
        const char *titulo, *campo;
        double x, w;
    };
    // Each x is the sum of the widths before it: 0, 115, 140 and 165, and the last column ends at
    // 190, the width of the shading and the rules. Changing one width means moving the columns
    // after it.
    const Coluna colunas[] = {{"Produto", "DESCRICAO_PRODUTO", 0, 115},
                              {"Alocado", "ESTOQUE", 115, 25},
                              {"Vendido", "VENDIDOS", 140, 25},
                              {"Saldo para Venda", "DISPONIVEL", 165, 25}};
    r.Detail.Height = 5;
    // Rows shaded alternately white and light grey.
    auto* fundo = r.Detail.Add<report::Shape>(QStringLiteral("ppFundo"), 0.0, 0.0, 190.0, 5.0);
    fundo->Kind = report::TShapeKind::Rectangle;
    fundo->Transparent = false;
    fundo->PenWidth = 0;
    // Shared by both handlers below through shared_ptr copies, so the counter lives as long as
    // either handler does.
    auto linha = std::make_shared<int>(0);
    r.BeforePrint = [logo, linha](report::Report&) {
        *linha = 0;
        // Tag works as a once-only flag. It is raised before the attempt, so a logo that failed to
        // load is not tried again on the next print.
        if (logo->Tag == 0) {
            logo->Tag = 1;
            try {
                logo->Picture = LogotipoEmpresa();
            } catch (...) {
                // A logo that cannot be read leaves the box empty.
            }
        }
    };
    // The counter is read before it grows: rows 0, 2 and 4 are white, rows 1 and 3 grey. The
    // report's BeforePrint resets it, so a repeated print starts with white again.
    r.Detail.BeforePrint = [fundo, linha](report::Band&) {
        fundo->BackColor = (*linha)++ % 2 == 0 ? QColor(Qt::white) : QColor(219, 219, 219);
        fundo->Color = fundo->BackColor;
    };
    for (const Coluna& c : colunas) {
        // Compares the text through QLatin1String; a bare comparison of the two char pointers
        // would compare addresses.
        const bool numero = QLatin1String(c.campo) != QLatin1String("DESCRICAO_PRODUTO");
        auto* l = texto(r.PageHeader, r.PageHeader.Add<report::Label>(QStringLiteral("ppLabel") + QLatin1String(c.campo),
                                                                       QString::fromUtf8(c.titulo), c.x, 26.0, c.w,
                                                                       5.0));
        l->Font.setBold(true);
        auto* t = static_cast<report::DBText*>(texto(
            r.Detail, r.Detail.Add<report::DBText>(QStringLiteral("ppDB") + QLatin1String(c.campo),
                                                   QLatin1String(c.campo), c.x, 0.5, c.w, 4.5)));
        if (numero) {
            l->Alignment = TAlignment::Right;
            t->Alignment = TAlignment::Right;
            t->DisplayFormat = QStringLiteral(",0.000");
        }
    }
    r.PageHeader.Add<report::Shape>(QStringLiteral("ppLinhaCabecalho"), 0.0, 31.0, 190.0, 0.5);
    r.PageFooter.Height = 8;
    r.PageFooter.Add<report::Shape>(QStringLiteral("ppLinhaRodape"), 0.0, 0.0, 190.0, 0.5);
    texto(r.PageFooter, r.PageFooter.Add<report::Label>(QStringLiteral("ppSistema"),
                                                        QStringLiteral("Velda - Sistemas Corporativos - RB"), 0.0,
                                                        2.0, 55.0, 4.0),
          7);
    auto* emissao = static_cast<report::SysData*>(
        texto(r.PageFooter, r.PageFooter.Add<report::SysData>(QStringLiteral("ppEmissao"), 56.0, 2.0, 50.0, 4.0), 7));
    emissao->Text = QStringLiteral("Emissão: ");
    texto(r.PageFooter, r.PageFooter.Add<report::Label>(QStringLiteral("ppLabelUsuario"), QStringLiteral("Usuário:"),
                                                        108.0, 2.0, 14.0, 4.0),
          7);
    // The name printed is the database user, which the query returns as USUARIO in each row.
    texto(r.PageFooter, r.PageFooter.Add<report::DBText>(QStringLiteral("ppUsuario"), QStringLiteral("USUARIO"), 122.0,
                                                         2.0, 35.0, 4.0),
          7);
    auto* pagina = static_cast<report::SysData*>(texto(
        r.PageFooter, r.PageFooter.Add<report::SysData>(QStringLiteral("ppPagina"), 160.0, 2.0, 30.0, 4.0), 7));
    pagina->Kind = report::TSysDataKind::PageNumber;
    pagina->Text = QStringLiteral("Pag.: ");
    pagina->Alignment = TAlignment::Right;
}

void TF_DigitacaoPedidoConsultaSaldo::SpeedButton1Click(ui::Component&) {
    report::Report* r = vFiltro_digitacao_pedido == QLatin1String("R")   ? RB_RelatorioR
                        : vFiltro_digitacao_pedido == QLatin1String("E") ? RB_RelatorioE
                                                                          : nullptr;
    // Neither R nor E was loaded, so there is no query with data to print.
    if (!r) return;
    r->DeviceType = report::TDeviceType::Screen;
    // The preview is released on both ways out. An error from Execute is passed on after the
    // release, so the caller still sees it.
    auto* preview = new TF_Preview(this);
    try {
        preview->Execute(r);
    } catch (...) {
        preview->Release();
        throw;
    }
    preview->Release();
}

// Null when the form was opened without an order list as owner; FormShow then stops with an empty
// grid.
TF_DigitacaoPedido* TF_DigitacaoPedidoConsultaSaldo::Lista() const {
    return dynamic_cast<TF_DigitacaoPedido*>(Owner());
}

void TF_DigitacaoPedidoConsultaSaldo::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    auto* lista = Lista();
    if (!lista) return;
    const int empresa = lista->EmpresaSelecionada();
    vFiltro_digitacao_pedido = rtl::VarToStr(BuscaValorCampo(QStringLiteral("VELDA_VEN.PARAMETROS"),
                                                             QStringLiteral("FILTRO_DIGITACAO_PEDIDO"),
                                                             QStringLiteral("CODIGO_EMPRESA"), empresa));
    const bool regiao = vFiltro_digitacao_pedido == QLatin1String("R");
    // Any other parameter value, including an empty one, leaves the grid without a new data source
    // and the print button without a report.
    if (!regiao && vFiltro_digitacao_pedido != QLatin1String("E")) return;
    data::Query* Q = regiao ? Q_ConsultaEstoqueR : Q_ConsultaEstoqueE;
    DBGrid1->SetDataSource(regiao ? dsEstoqueR_.get() : dsEstoqueE_.get());
    // Closed before the parameters change, so showing the form again loads fresh figures for the
    // current choice in the list.
    Q->Close();
    Q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(empresa);
    Q->ParamByName(QStringLiteral("DATA"))->SetAsDateTime(QDateTime(lista->Data->Date(), QTime(0, 0)));
    // Only the parameter that the chosen statement contains is set. The region text is converted
    // to a number, so text that is not a number becomes 0.
    if (regiao)
        Q->ParamByName(QStringLiteral("REGIAO_VENDA"))->SetAsInteger(lista->RegVenda().toInt());
    else
        Q->ParamByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))->SetAsString(lista->EqpVenda().trimmed());
    Q->Open();
}
