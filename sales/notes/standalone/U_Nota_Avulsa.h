#pragma once
// TF_Nota_Avulsa ("Nota Fiscal de Saída Manual"): the outgoing notes typed by hand (ORIGEM "M") of a
// company and emission period, filtered by situation. Q_Nota_Saida is the list and also the edit
// buffer of the note detail TF_Nota_Avulsa_Detalhe; the numbering when a category is entered and the
// checks before posting are here (U_Nota_Avulsa_Gravacao.cpp). The print routines of other
// subsystems read this screen through F_Nota_Avulsa.

#include <functional>

#include "core/C_EntryGrid2.h"
#include "platform/data/Query.h"
#include "platform/data/DataSource.h"
#include "platform/host/forms/NotaAvulsaImpressao.h"
#include "platform/textprint/RDprint.h"

namespace ui {
class CheckBox;
class DateEdit;
class DBGrid;
class DBLookupComboBox;
class Label;
class Panel;
class PrintDialog;
struct DBGridDrawArgs;
}  // namespace ui
class IImplementsEdoc;
class TF_Nota_Faturada;
class TF_Nota_Avulsa_Detalhe;

// What the service-note layout prints (Q_NotaSaida, Q_Itens, Q_Tributacao: the notes of VELDA.CLAUSULA_IN
// key 3, their service items and their ISS lines) is the part it shares with the host's own screen.
class TF_Nota_Avulsa : public TF_EntryGrid2, public TNotaAvulsaImpressao {
    Q_OBJECT
  public:
    explicit TF_Nota_Avulsa(ui::Component* owner);
    ~TF_Nota_Avulsa() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Avulsa"); }

    data::Query Q_Nota_Saida;
    data::UpdateSQL Upd_Nota_Saida;
    data::DataSource DS_Nota_Saida;
    data::Query Q_Empresa;
    data::DataSource DS_Empresa;
    data::Query Q_Parametros;
    data::Query Q_NumeroNFe;
    data::Query Q_VerificaCliente;
    data::Query Q_buscaNumeroAtual;

    ui::Panel* Panel_Filtro;
    ui::DBLookupComboBox* combo_empresas;
    ui::DateEdit* ADTDataInicial;
    ui::DateEdit* ADTDataFinal;
    ui::CheckBox* CkbAbertas;
    ui::CheckBox* CkbDivergentes;
    ui::CheckBox* CkbEmEmissao;
    ui::CheckBox* CkbEmitidas;
    ui::CheckBox* CkbCanceladas;
    ui::CheckBox* CkbDenegadas;
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* b_eDoc;
    ui::MenuItem* Localiza1;
    ui::MenuItem* eDoc1;
    ui::PrintDialog* PrintDialog1;
    // The screen's own note printer (72 x 170, 6 lpi, 20 cpi); cancelling its set-up ends the print quietly.
    textprint::TRDprint RDprint;

    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    int tipo_emissor = 0;
    double Incide_ISS = 0;
    double id_propriedade = 0;

    // The electronic-document manager of a company (the factory; tests put a recorder in).
    std::function<IImplementsEdoc*(double empresa)> CriaGerenciador;

    // Numbering when the detail reports a category entered (documents with and without fiscal validity).
    void ValidarCategoria_ComValidacao();
    void ValidarCategoria_SemValidacao();

    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void FormDestroy(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action);
    void B_NovoClick(ui::Component& sender);
    void B_AlteraClick(ui::Component& sender) override;
    void B_ExcluiClick(ui::Component& sender) override;
    void B_LocalizaClick(ui::Component& sender);
    void b_eDocClick(ui::Component& sender);
    // Operations on the current note that no control of the list exposes.
    void b_cancelaClick(ui::Component& sender);
    void b_imprime_boletoClick(ui::Component& sender);
    void b_imprime_duplicataClick(ui::Component& sender);
    void SpeedButton1Click(ui::Component& sender);
    void DBGrid1DrawColumnCell(ui::DBGridDrawArgs& a);

    void Q_Nota_SaidaBeforeOpen(data::Dataset& d);
    void Q_Nota_SaidaAfterOpen(data::Dataset& d);
    void Q_Nota_SaidaAfterScroll(data::Dataset& d);
    void Q_Nota_SaidaAfterInsert(data::Dataset& d);
    void Q_Nota_SaidaBeforePost(data::Dataset& d);
    void Q_Nota_SaidaAfterPost(data::Dataset& d);
    void Q_Nota_SaidaBeforeDelete(data::Dataset& d);

    // The selected company of combo_empresas.
    int EmpresaSelecionada() const;
    // Next free number of a species and series in the company (notes out and own notes in).
    double ProximoNumeroLivre(int empresa, const QString& especie, const QString& serie);
    // Gives the note being edited the next free number of a species and series as a proposal.
    void PropoeNumeroLivre(int empresa, const QString& especie, const QString& serie);

  private:
    // A number found from the highest so far is a proposal: a new note saved with it unchanged takes
    // the one `calculo` finds then, under the write lock its save holds until the note is committed.
    void PropoeNumero(std::function<double()> calculo);
    void RelePropostaNaGravacao(data::Dataset& n);
    QVariant numero_proposto_;
    std::function<double()> calculo_proposto_;
    void CriaDatasets();
    void CriaControles();
    // Closes and opens the list again with the current filters.
    void Reabre();
    // Change and delete of the list by the current row's situation.
    void AjustaAcoes();
    TF_Nota_Faturada* nota_faturada_ = nullptr;
};

// Filled by ex_nota_avulsa; empty while no stand-alone note screen is open through it.
extern TF_Nota_Avulsa* F_Nota_Avulsa;
