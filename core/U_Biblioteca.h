#pragma once
// The library's entry unit: what runs when the host loads it, the session hand-over (DBSync), the
// release before unloading (LibExit) and the showing of the screens the entry points create.
//
// DBSync and LibExit are the same C exports in both plug-ins and live here; each plug-in's export
// unit holds a CargaBiblioteca and its screen entry points, which call these:
//
//     InicializaBiblioteca();                       // at load
//     DBSync(hostSession);                          // the host's session, parameters and language
//     F_Faturamento = new TF_Faturamento(&ui::Application::Instance());
//     ExibeFormulario(F_Faturamento, modal);        // clock check, modal or not
//     LibExit();                                    // before unloading
//     FinalizaBiblioteca();                         // at unload

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace hostdb {
class Connection;
}
namespace ui {
class Component;
class Form;
}

// One object of a library's start-up set: created at load with the application object as owner. With
// libera, LibExit empties its global and frees it; without, it stays until the library is unloaded.
struct ObjetoDaCarga {
    std::function<void()> cria;
    std::function<void()> libera;
};
using ConjuntoDaCarga = std::vector<ObjetoDaCarga>;

// The owner of the library-wide objects (the application object).
ui::Component* DonoDosObjetosDaBiblioteca();

// The object of class T held in global; LibExit frees it unless liberaNoLibExit is false.
template <class T>
ObjetoDaCarga ObjetoGlobal(T*& global, bool liberaNoLibExit = true);

// ModFaturamento's set: F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report
// (kept until unload), F_Erro, DataModule_Library.
ConjuntoDaCarga ConjuntoPadraoDaCarga();

// Load-time body: creates the library's set in its order, with the application object as owner, and
// sets the short date format. Connects nothing. LibExit frees the set in the same order.
void InicializaBiblioteca(ConjuntoDaCarga conjunto = ConjuntoPadraoDaCarga());

// Adopts the host's session as Data_Base, installs the error dialog as the application's exception
// handler, replaces the session's parameters by the host's session rows and sets the language.
// Failures reach the caller.
void DBSync(std::shared_ptr<hostdb::Connection> handle);

// The library's export of that name: DBSync(ignored, address of the host's session handle, ignored).
extern "C" void DBSync(int32_t, void* handle, int32_t);

// Frees the start-up set in its order, each global emptied before its object is freed (an empty global
// is skipped; the report lookup dialog stays with the application object until the library is
// unloaded). The library's export of that name.
extern "C" void LibExit();

// Library-wide state of other units (a parameter set, a cache) cleared by LibExit, in the order
// registered.
void AoSairDaBiblioteca(std::function<void()> limpeza);
// An object created with the application object as owner that the library's code serves (a screen a
// factory made): freed when the library is unloaded, if still alive.
void RegistraObjetoDaBiblioteca(ui::Component* objeto);

// When the library is unloaded: frees what the application object still holds of the library (the
// report lookup dialog, screens left open), whose code goes away with it.
void FinalizaBiblioteca();

// The library's load-time body when the host loads it, and what the application object still holds of
// the library freed when the host unloads it: one static object in each plug-in's export unit.
struct CargaBiblioteca {
    explicit CargaBiblioteca(ConjuntoDaCarga conjunto = ConjuntoPadraoDaCarga()) {
        InicializaBiblioteca(std::move(conjunto));
    }
    ~CargaBiblioteca() { FinalizaBiblioteca(); }
    CargaBiblioteca(const CargaBiblioteca&) = delete;
    CargaBiblioteca& operator=(const CargaBiblioteca&) = delete;
};

// Reads and deletes the host's session rows; "name=value" lines in the order of N_VALUE.
QString LeParametrosSessao();

// Shows a screen an entry point created. Modeless: shown and left alive. Modal: refused with a warning
// when the server clock is more than 0.125 day off the local one, else shown until it closes; the
// screen is freed afterwards and limpaGlobal clears the variable that held it.
void ExibeFormulario(ui::Form* formulario, bool modal, const std::function<void()>& limpaGlobal);

template <class TForm>
void ExibeFormulario(TForm*& global, bool modal) {
    ExibeFormulario(global, modal, [&global] { global = nullptr; });
}

// The clocks the screens' check compares: the database server's (DataHoraServidor) and the computer's.
// Empty means those; tests set fixed clocks.
extern std::function<QDateTime()> RelogioServidor;
extern std::function<QDateTime()> RelogioLocal;
// The computer's clock as the screens read it: the tests' fixed clock when set, else the real one.
// The moments fiscal documents and events carry are not read here: they are the current instant on the
// clock of the issuer's state, rtl::AgoraNoFuso and its siblings (platform/rtl/FusoHorario.h).
QDateTime AgoraLocal();

template <class T>
ObjetoDaCarga ObjetoGlobal(T*& global, bool liberaNoLibExit) {
    ObjetoDaCarga objeto;
    objeto.cria = [&global] {
        global = new T(DonoDosObjetosDaBiblioteca());
        RegistraObjetoDaBiblioteca(global);
    };
    if (liberaNoLibExit)
        objeto.libera = [&global] {
            T* existente = global;
            global = nullptr;
            if (existente) existente->Free();
        };
    return objeto;
}
