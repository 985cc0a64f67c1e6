<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Velmorant</name>
    <message>
        <source>:allocate_now:</source>
        <translation>Reservar espacio ahora</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Subir un nivel</translation>
    </message>
    <message>
        <source>:basic_encrypt:</source>
        <translation>Cifrado simple</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Un producto de Velmorant</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Enviar mensajes con Enter</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>:create:</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Creando archivo único</translation>
    </message>
    <message>
        <source>:creating_vu:</source>
        <translation>Creando unidad virtual</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Descomprimiendo</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Descifrar</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Descifrando</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>:double_encrypt:</source>
        <translation>Cifrado doble</translation>
    </message>
    <message>
        <source>:dynamic_store:</source>
        <translation>Almacenamiento dinámico (Recomendado)</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Cifrar</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Cifrando</translation>
    </message>
    <message>
        <source>:error_creating_vu:</source>
        <translation>No se pudo crear la unidad virtual. Compruebe la ubicación y el espacio libre.</translation>
    </message>
    <message>
        <source>:error_uv_oversize2:</source>
        <translation>Seleccione un tamaño menor</translation>
    </message>
    <message>
        <source>:error_uv_oversize:</source>
        <translation>El tamaño de la unidad excederá el espacio en disco disponible.</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Extraer</translation>
    </message>
    <message>
        <source>:extracting:</source>
        <translation>Extrayendo</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Preguntas frecuentes</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Error al leer el archivo. Archivo inválido o dañado.</translation>
    </message>
    <message>
        <source>:finish:</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>General</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Generando árbol de directorios</translation>
    </message>
    <message>
        <source>:go_back:</source>
        <translation>Regresar</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Acerca de Velmorant</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Descifrar archivos</translation>
    </message>
    <message>
        <source>:hint_dynamic_store:</source>
        <translation>El tamaño de la unidad es variable y no se reserva espacio para los archivos</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Cifrar archivos y carpetas</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Agregando archivos a la unidad virtual ...</translation>
    </message>
    <message>
        <source>:hint_static_store:</source>
        <translation>El tamaño de la unidad es fijo y se puede reservar en su creación</translation>
    </message>
    <message>
        <source>:import_vu:</source>
        <translation>Importar unidad existente</translation>
    </message>
    <message>
        <source>:key_quality_good:</source>
        <translation>Fortaleza de la contraseña: Buena</translation>
    </message>
    <message>
        <source>:key_quality_invalid:</source>
        <translation>Fortaleza de la contraseña: Inaceptable</translation>
    </message>
    <message>
        <source>:key_quality_low:</source>
        <translation>Fortaleza de la contraseña: Baja</translation>
    </message>
    <message>
        <source>:key_quality_medium:</source>
        <translation>Fortaleza de la contraseña: Media</translation>
    </message>
    <message>
        <source>:key_quality_very_good:</source>
        <translation>Fortaleza de la contraseña: Alta</translation>
    </message>
    <message>
        <source>:key_quality_very_low:</source>
        <translation>Fortaleza de la contraseña: Muy baja</translation>
    </message>
    <message>
        <source>:kxvu:</source>
        <translation>Unidad Virtual de Velmorant</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Cambio de idioma</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Selección de idioma</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Cargando...</translation>
    </message>
    <message>
        <source>:location:</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Yo</translation>
    </message>
    <message>
        <source>:new_virtual_unit_message:</source>
        <translation>Este es el asistente para la creación de una nueva unidad virtual. Le guiará durante todo el proceso. Una unidad virtual es un archivo físico cifrado, que puede funcionar como contenedor de archivos y carpetas.</translation>
    </message>
    <message>
        <source>:new_virtual_unit_title:</source>
        <translation>Crear nueva unidad virtual</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>No</translation>
    </message>
    <message>
        <source>:no_encrypt:</source>
        <translation>Sin cifrar (no recomendado)</translation>
    </message>
    <message>
        <source>:no_vu:</source>
        <translation>No hay unidades virtuales abiertas</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>:open:</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>Abrir archivos</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Abrir carpetas</translation>
    </message>
    <message>
        <source>:partition_sel:</source>
        <translation>Partición seleccionada</translation>
    </message>
    <message>
        <source>:partition_size:</source>
        <translation>Tamaño de partición</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>:previous:</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>:rem_space:</source>
        <translation>Espacio restante</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>Repetir contraseña</translation>
    </message>
    <message>
        <source>:save_new_unit:</source>
        <translation>Guardar nueva unidad virtual como ...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Buscar carpeta</translation>
    </message>
    <message>
        <source>:size:</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>:static_store:</source>
        <translation>Capacidad fija</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Extraer de imagen</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Ocultar en imagen</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Esteganografía</translation>
    </message>
    <message>
        <source>:stoping:</source>
        <translation>Deteniendo la operación ...</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>:unit_name:</source>
        <translation>Nombre de la unidad</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>Archivo no seleccionado</translation>
    </message>
    <message>
        <source>:uv_locking:</source>
        <translation>Su unidad virtual ha sido bloqueada temporalmente. Minutos restantes:</translation>
    </message>
    <message>
        <source>:uv_not_this_contact:</source>
        <translation>La unidad seleccionada no pertenece a este usuario.</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Verifique su conexión para realizar esta operación.</translation>
    </message>
    <message>
        <source>:virtual_unit_basics:</source>
        <translation>Nombre y tamaño de la unidad</translation>
    </message>
    <message>
        <source>:virtual_unit_created_successfully:</source>
        <translation>Unidad virtual creada correctamente</translation>
    </message>
    <message>
        <source>:virtual_unit_list:</source>
        <translation>Lista de unidades virtuales</translation>
    </message>
    <message>
        <source>:virtual_unit_security:</source>
        <translation>Seguridad de la unidad virtual</translation>
    </message>
    <message>
        <source>:virtual_unit_security_question:</source>
        <translation>¿Cómo desea cifrar esta unidad?</translation>
    </message>
    <message>
        <source>:virtual_unit_store:</source>
        <translation>Almacenamiento de la unidad virtual</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Unidades virtuales</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>quiere ser tu amigo.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant intentará ejecutarse. Pero para obtener resultados óptimos, </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>debe contar con una resolución mínima de 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>La resolución de su pantalla es demasiado pequeña para Velmorant.</translation>
    </message>
    <message>
        <source>:warn_uv_unselected_file:</source>
        <translation>Archivo no seleccionado</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>Escribiendo ...</translation>
    </message>
    <message>
        <source>:wrong_password:</source>
        <translation>Contraseña incorrecta</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Sí</translation>
    </message>
</context>
</TS>
