/*
 * Builds a printable listing from the columns on screen. Each CriaRelatorio takes the dataset
 * behind a grid or view, makes it the report's pipeline and hands the columns in order to a
 * Montador, which places a heading in the header band and a data text below it in the detail band.
 * The Montador carries the running left edge from column to column, turns the page to landscape
 * when portrait is too narrow, and leaves out what still does not fit. Call CriaRelatorio once per
 * report: a new call starts again at the left edge without removing earlier columns.
 */
#include "core/U_Listagem.h"

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"

namespace {

// Values outside the enum, such as a negative "not set", come out as Left, so a caller that treats
// those differently must test before calling.
report::TAlignment Alinhamento(int alinhamento) {
    switch (static_cast<ui::TAlignment>(alinhamento)) {
        case ui::TAlignment::taRightJustify:
            return report::TAlignment::Right;
        case ui::TAlignment::taCenter:
            return report::TAlignment::Center;
        default:
            return report::TAlignment::Left;
    }
}

bool EhNumerico(data::TFieldType t) {
    return t == data::ftSmallint || t == data::ftInteger || t == data::ftWord || t == data::ftFloat ||
           t == data::ftCurrency || t == data::ftBCD || t == data::ftLargeint;
}

// A missing dataset or unknown field gives ftUnknown, which the callers align to the left.
data::TFieldType TipoDoCampo(data::Dataset* ds, const QString& campo) {
    data::Field* f = ds ? ds->FindField(campo) : nullptr;
    return f ? f->DataType() : data::ftUnknown;
}

// Places the column pairs of a listing one beside the other.
class Montador {
  public:
    Montador(TF_Relatorio_Default& r, report::Band& cabecalho, report::Band& detalhe)
        : r_(r), cabecalho_(cabecalho), detalhe_(detalhe) {}

    // The pair is added first and measured afterwards, by the right edge of the text; the label
    // has the same left and width, so one check serves both.
    void Adiciona(const QString& caption, const QString& campo, int larguraPixels,
                  report::TAlignment alinhaLabel, report::TAlignment alinhaTexto) {
        const double largura = report::PixelsToMm(larguraPixels);
        // The number goes up here and is reused for the text, so QRLabel_3 and QRDBText_3 belong
        // together. A pair removed below still uses up its number.
        auto* label = cabecalho_.Add<report::Label>(QStringLiteral("QRLabel_%1").arg(++n_), caption,
                                                    esquerda_, 1.0, largura, 5.0);
        label->Font.setBold(true);
        label->Transparent = true;
        label->Alignment = alinhaLabel;
        auto* texto = detalhe_.Add<report::DBText>(QStringLiteral("QRDBText_%1").arg(n_), campo, esquerda_,
                                                   0.5, largura, 5.0);
        texto->Alignment = alinhaTexto;
        // Happens at most once, since the page is no longer portrait afterwards. Columns already
        // placed keep their positions.
        if (texto->Right() > r_.Page.BandWidth() && r_.Page.Orientation == report::TOrientation::Portrait) {
            // Must precede the width assignments below, which read BandWidth for the new
            // orientation.
            r_.Page.Orientation = report::TOrientation::Landscape;
            const double desloca = report::PixelsToMm(kDeslocamentoPaisagemPixels);
            for (report::Element* e :
                 {static_cast<report::Element*>(r_.QRLabel5), static_cast<report::Element*>(r_.QRSysData1),
                  static_cast<report::Element*>(r_.QRLabel6), static_cast<report::Element*>(r_.QRSysData2)})
                e->Left += desloca;
            // The header's title and lines follow the wider page.
            r_.QRLabel1->Width = r_.Page.BandWidth() - r_.QRLabel1->Left;
            r_.QRShape1->Width = r_.Page.BandWidth();
            r_.QRShape2->Width = r_.Page.BandWidth();
        }
        // Too wide even for landscape: the pair is taken out and the left edge stays put, so a
        // narrower column may still fit. On a band of 270 mm with the edge at 250, a 40 mm column
        // is dropped and a following 15 mm one is placed.
        if (texto->Right() > r_.Page.BandWidth()) {
            cabecalho_.Remove(label);
            detalhe_.Remove(texto);
            return;
        }
        esquerda_ = texto->Right();
    }

  private:
    TF_Relatorio_Default& r_;
    report::Band& cabecalho_;
    report::Band& detalhe_;
    double esquerda_ = 0;
    int n_ = 0;
};

// The heights leave room for what Adiciona places: labels reach 6 mm (top 1, height 5) in a band
// of 7, and texts 5.5 mm in a band of 6.
void PreparaBandas(TF_Relatorio_Default& r, report::Band& cabecalho, report::Band& detalhe) {
    cabecalho.Name = QStringLiteral("ColumnHeaderBand1");
    cabecalho.Height = 7;
    detalhe.Name = QStringLiteral("DetailBand1");
    detalhe.Height = 6;
    // The footer draws its top line; the header's own line is off.
    r.QRShape1->Visible = false;
    r.QRShape2->Visible = true;
}

data::Dataset* DadosDe(data::DataSource* ds) {
    return ds ? ds->DataSet() : nullptr;
}

// Shared by the plain and the banded view. Without a dataset the report is left with no pipeline
// and no columns.
template <class R, class View>
void MontaDeView(R& r, View* view, bool soVisiveis, Montador& m) {
    data::Dataset* ds = DadosDe(view->DataController.DataSource());
    if (!ds) return;
    r.SetDataPipeline(report::PipelineDe(*ds));
    for (int i = 0; i < view->ColumnCount(); ++i) {
        ui::GridColumn* c = view->Columns(i);
        if (soVisiveis && !c->Visible()) continue;
        const data::TFieldType tipo = TipoDoCampo(ds, c->FieldName());
        // Text and ftDateTime columns go to the right here along with the numbers, unlike in the
        // DBGrid listings; ftDate, memo and unknown types stay left. The heading takes the same
        // side as its data.
        const bool direita = EhNumerico(tipo) || tipo == data::ftString || tipo == data::ftWideString ||
                             tipo == data::ftFixedChar || tipo == data::ftDateTime;
        const report::TAlignment a = direita ? report::TAlignment::Right : report::TAlignment::Left;
        m.Adiciona(c->Caption(), c->FieldName(), c->Width(), a, a);
    }
}

}  // namespace

// The band members are references to the base report's own bands, so what is added through them
// prints as the report's header and detail.
TF_Listagem::TF_Listagem(const QString& name)
    : TF_Relatorio_Default(name), ColumnHeaderBand1(ColumnHeader), DetailBand1(Detail) {
    PreparaBandas(*this, ColumnHeaderBand1, DetailBand1);
}

void TF_Listagem::CriaRelatorio(ui::DBGrid* grid) {
    data::Dataset* ds = DadosDe(grid->DataSource());
    if (!ds) return;
    SetDataPipeline(report::PipelineDe(*ds));
    Montador m(*this, ColumnHeaderBand1, DetailBand1);
    for (int i = 0; i < grid->Columns.Count(); ++i) {
        ui::DBGridColumn* c = grid->Columns[i];
        if (!c->Visible()) continue;
        // A column aligned by its field's type puts numbers to the right, as the grid shows them.
        report::TAlignment texto = Alinhamento(c->Alignment());
        // Tested on the raw value, because Alinhamento has already turned a negative one into
        // Left. An unset integer column goes right, an unset text column left.
        if (c->Alignment() < 0)
            texto = EhNumerico(TipoDoCampo(ds, c->FieldName())) ? report::TAlignment::Right
                                                                : report::TAlignment::Left;
        m.Adiciona(c->Title.Caption(), c->FieldName(), c->Width(), Alinhamento(c->Title.Alignment()), texto);
    }
}

TF_Listagem5::TF_Listagem5(const QString& name)
    : TF_Relatorio_Default5(name), ColumnHeaderBand1(ColumnHeader), DetailBand1(Detail) {
    PreparaBandas(*this, ColumnHeaderBand1, DetailBand1);
}

// Unlike TF_Listagem, this takes hidden columns too and ignores the alignments set in the grid:
// the field's type decides for both heading and data.
void TF_Listagem5::CriaRelatorio(ui::DBGrid* grid) {
    data::Dataset* ds = DadosDe(grid->DataSource());
    if (!ds) return;
    SetDataPipeline(report::PipelineDe(*ds));
    Montador m(*this, ColumnHeaderBand1, DetailBand1);
    for (int i = 0; i < grid->Columns.Count(); ++i) {
        ui::DBGridColumn* c = grid->Columns[i];
        const report::TAlignment a = EhNumerico(TipoDoCampo(ds, c->FieldName())) ? report::TAlignment::Right
                                                                                 : report::TAlignment::Left;
        m.Adiciona(c->Title.Caption(), c->FieldName(), c->Width(), a, a);
    }
}

// Passes false, so hidden columns are listed as well; the banded overload passes true and skips
// them.
void TF_Listagem5::CriaRelatorio(ui::GridTableView* view) {
    Montador m(*this, ColumnHeaderBand1, DetailBand1);
    MontaDeView(*this, view, false, m);
}

void TF_Listagem5::CriaRelatorio(ui::GridBandedTableView* view) {
    Montador m(*this, ColumnHeaderBand1, DetailBand1);
    MontaDeView(*this, view, true, m);
}
