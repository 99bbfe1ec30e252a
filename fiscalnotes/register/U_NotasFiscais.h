#pragma once
// TF_NotasFiscais ("Notas Fiscais"): the outgoing notes of a company issued in a period, filtered by
// situation (G, I, C, R), notes and returns together (a return once per return record, origin "D").
// Its main query is also the edit buffer of the note detail TF_NotasFiscaisDetalhe, which saves the
// header through UPD_MainTable. From the current note it opens the e-Doc manager, the correction
// letters, the change history and the NF-e events.

#include <functional>

#include "core/C_EntryGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class CheckBox;
class DateEdit;
class DBGrid;
class DBLookupComboBox;
class Label;
class Panel;
struct DBGridDrawArgs;
}  // namespace ui
class IImplementsEdoc;

class TF_NotasFiscais : public TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_NotasFiscais(ui::Component* owner);
    ~TF_NotasFiscais() override;
    QString ClassName() const override { return QStringLiteral("TF_NotasFiscais"); }

    data::Query Q_Empresa;
    data::DataSource DS_Empresa;

    ui::Panel* Panel_Filtro;
    ui::DBLookupComboBox* combo_empresas;
    ui::DateEdit* ADTDataInicial;
    ui::DateEdit* ADTDataFinal;
    ui::CheckBox* CkbEmEmissao;
    ui::CheckBox* CkbEmitidas;
    ui::CheckBox* CkbCanceladas;
    ui::CheckBox* CkbDenegadas;
    ui::Label* LabelExplicacao;
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* Btn_Edoc;
    ui::SpeedButton* btnCartaCorrecao;
    ui::SpeedButton* btnHistorico;
    ui::SpeedButton* btnEventos;

    // The electronic-document manager of a company (the factory; tests put a recorder in).
    std::function<IImplementsEdoc*(double empresa)> CriaGerenciador;

    void FormShow(ui::Component& sender) override;
    void FormDestroy(ui::Component& sender) override;
    void B_AlteraClick(ui::Component& sender) override;
    void B_LocalizaClick(ui::Component& sender) override;
    void Btn_EdocClick(ui::Component& sender);
    void btnCartaCorrecaoClick(ui::Component& sender);
    void btnHistoricoClick(ui::Component& sender);
    void btnEventosClick(ui::Component& sender);
    void DBGrid1DrawColumnCell(ui::DBGridDrawArgs& a);
    void MainTableBeforeOpen(data::Dataset& d);
    void MainTableAfterOpen(data::Dataset& d);
    void MainTableAfterScroll(data::Dataset& d);

    // The company selected in combo_empresas.
    int EmpresaSelecionada() const;

  private:
    void CriaControles();
};

// Whether the note has rows in its change history.
bool NotaPossuiHistorico(double sequencial_nota_saida);

// The browse while it exists (the item forms read the note from it).
extern TF_NotasFiscais* F_NotasFiscais;
