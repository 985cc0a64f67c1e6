<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Velmorant</name>
    <message>
        <source>:a11y_clear_search:</source>
        <translation>검색 지우기</translation>
    </message>
    <message>
        <source>:a11y_contact_list:</source>
        <translation>연락처</translation>
    </message>
    <message>
        <source>:a11y_contact_menu:</source>
        <translation>연락처 옵션</translation>
    </message>
    <message>
        <source>:a11y_file_message:</source>
        <translation>파일 %1</translation>
    </message>
    <message>
        <source>:a11y_messages:</source>
        <translation>메시지</translation>
    </message>
    <message>
        <source>:a11y_send_message:</source>
        <translation>메시지 보내기</translation>
    </message>
    <message>
        <source>:a11y_status_delivered:</source>
        <translation>전달됨</translation>
    </message>
    <message>
        <source>:a11y_status_not_sent:</source>
        <translation>보내지 못함</translation>
    </message>
    <message>
        <source>:a11y_status_read:</source>
        <translation>읽음</translation>
    </message>
    <message>
        <source>:a11y_status_sending:</source>
        <translation>보내는 중</translation>
    </message>
    <message>
        <source>:a11y_status_sent:</source>
        <translation>보냄</translation>
    </message>
    <message>
        <source>:a11y_unread:</source>
        <translation>읽지 않음 %1개</translation>
    </message>
    <message>
        <source>:a11y_you:</source>
        <translation>나</translation>
    </message>
    <message>
        <source>:account:</source>
        <translation>계정</translation>
    </message>
    <message>
        <source>:add:</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>:alias:</source>
        <translation>사용자 이름</translation>
    </message>
    <message>
        <source>:all_files:</source>
        <translation>모든 파일</translation>
    </message>
    <message>
        <source>:all_image_file_supported:</source>
        <translation>지원되는 모든 이미지 형식</translation>
    </message>
    <message>
        <source>:allocate_now:</source>
        <translation>지금 공간 확보</translation>
    </message>
    <message>
        <source>:attach_file:</source>
        <translation>파일 첨부</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>:basic_encrypt:</source>
        <translation>단순 암호화</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Velmorant 제품</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Enter 키로 메시지 보내기</translation>
    </message>
    <message>
        <source>:close:</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>:confirmation:</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>연결이 거부되었거나 대기 시간이 초과되었습니다. 인터넷 연결을 확인하고 다시 시도하세요</translation>
    </message>
    <message>
        <source>:contact_created_successfully_title:</source>
        <translation>새 연락처가 추가되었습니다!</translation>
    </message>
    <message>
        <source>:contact_deleted_successfully:</source>
        <translation>연락처가 삭제되었습니다</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>연락처</translation>
    </message>
    <message>
        <source>:create:</source>
        <translation>만들기</translation>
    </message>
    <message>
        <source>:create_dna:</source>
        <translation>DNA 만들기</translation>
    </message>
    <message>
        <source>:create_dna_error:</source>
        <translation>DNA 파일을 만들 수 없습니다</translation>
    </message>
    <message>
        <source>:create_unique_file:</source>
        <translation>단일 파일 만들기</translation>
    </message>
    <message>
        <source>:create_virtual_unit_caption:</source>
        <translation>가상 유닛 만들기</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>단일 파일 만드는 중</translation>
    </message>
    <message>
        <source>:creating_vu:</source>
        <translation>가상 유닛을 만드는 중</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>압축 해제 중</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>복호화</translation>
    </message>
    <message>
        <source>:decrypt_error_dna:</source>
        <translation>파일을 복호화할 수 없습니다. 내용을 읽을 수 없거나 DNA가 올바르지 않습니다</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>복호화 중</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>:delete_conversation:</source>
        <translation>대화 삭제</translation>
    </message>
    <message>
        <source>:delete_conversation_question:</source>
        <translation>현재 대화를 삭제할까요?</translation>
    </message>
    <message>
        <source>:delete_question:</source>
        <translation>삭제하시겠습니까: </translation>
    </message>
    <message>
        <source>:double_encrypt:</source>
        <translation>이중 암호화</translation>
    </message>
    <message>
        <source>:downloading:</source>
        <translation>다운로드 중</translation>
    </message>
    <message>
        <source>:dynamic_store:</source>
        <translation>동적 저장 공간(권장)</translation>
    </message>
    <message>
        <source>:email:</source>
        <translation>이메일</translation>
    </message>
    <message>
        <source>:email_not_valid:</source>
        <translation>올바른 이메일 주소가 아닙니다</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>암호화</translation>
    </message>
    <message>
        <source>:encrypted_file_owner:</source>
        <translation>파일 소유자</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>암호화 중</translation>
    </message>
    <message>
        <source>:error_creating_vu:</source>
        <translation>가상 유닛을 만들 수 없습니다. 위치와 남은 공간을 확인하세요.</translation>
    </message>
    <message>
        <source>:error_folder_not_selected:</source>
        <translation>암호화된 파일을 다른 폴더에 저장하려면 그 폴더를 선택해야 합니다</translation>
    </message>
    <message>
        <source>:error_image_not_supported:</source>
        <translation>잘못되었거나 지원되지 않는 파일 형식입니다</translation>
    </message>
    <message>
        <source>:error_image_too_small:</source>
        <translation>선택한 이미지가 너무 작아 선택한 파일을 담을 수 없습니다. 더 큰 이미지를 선택하세요.</translation>
    </message>
    <message>
        <source>:error_sending_code:</source>
        <translation>코드를 보내지 못했습니다. 이메일과 인터넷 연결을 확인하세요</translation>
    </message>
    <message>
        <source>:error_uv_oversize2:</source>
        <translation>더 작은 크기를 선택하세요</translation>
    </message>
    <message>
        <source>:error_uv_oversize:</source>
        <translation>유닛 크기가 디스크의 남은 공간을 초과합니다.</translation>
    </message>
    <message>
        <source>:existent_user:</source>
        <translation>추가하려는 사용자가 이미 있습니다</translation>
    </message>
    <message>
        <source>:expired_code:</source>
        <translation>코드는 5분간 유효합니다. 코드를 다시 요청하세요</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>추출</translation>
    </message>
    <message>
        <source>:extracting:</source>
        <translation>추출 중</translation>
    </message>
    <message>
        <source>:falta_name_file_out:</source>
        <translation>추출할 파일의 이름을 지정하지 않았습니다.</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>자주 묻는 질문</translation>
    </message>
    <message>
        <source>:file_destiny_settings:</source>
        <translation>파일 저장 위치</translation>
    </message>
    <message>
        <source>:file_destiny_title:</source>
        <translation>대상 파일을 저장할 방법을 선택하세요</translation>
    </message>
    <message>
        <source>:file_list:</source>
        <translation>파일 목록</translation>
    </message>
    <message>
        <source>:file_not_decrypted_damaged:</source>
        <translation>파일 "%1"을(를) 복호화할 수 없었습니다: 내용이 손상되었거나 암호화된 파일이 아닙니다.</translation>
    </message>
    <message>
        <source>:file_not_decrypted_key:</source>
        <translation>파일 "%1"을(를) 복호화할 수 없었습니다: 나와 이 연락처가 더 이상 공유하지 않는 키로 암호화되었습니다 (예: 연락처를 삭제했다가 다시 추가하기 전의 키). 상대에게 다시 보내 달라고 요청하세요.</translation>
    </message>
    <message>
        <source>:file_not_sent_bad_name:</source>
        <translation>파일 "%1"을(를) 보내지 않았습니다: 이 이름은 상대에게 그대로 전달되지 않습니다 (제어 문자나 서식 문자가 들어 있거나 작업 파일용으로 예약된 이름입니다). 이름을 바꾼 뒤 다시 보내세요.</translation>
    </message>
    <message>
        <source>:file_not_sent_not_connected:</source>
        <translation>파일 "%1"을(를) 보내지 않았습니다: %2 님은 더 이상 나와 연결되어 있지 않습니다.</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>파일을 읽는 중 오류가 발생했습니다. 잘못되었거나 손상된 파일입니다.</translation>
    </message>
    <message>
        <source>:file_saved_in:</source>
        <translation>파일 "%1"을(를) 폴더 %2에 저장했습니다</translation>
    </message>
    <message>
        <source>:file_to_crypt:</source>
        <translation>숨길 파일</translation>
    </message>
    <message>
        <source>:file_to_decrypt:</source>
        <translation>추출할 파일</translation>
    </message>
    <message>
        <source>:file_too_large:</source>
        <translation>이 파일은 너무 커서 보낼 수 없습니다. 보낼 수 있는 가장 큰 파일은 %1입니다.</translation>
    </message>
    <message>
        <source>:find_contacts:</source>
        <translation>연락처 검색</translation>
    </message>
    <message>
        <source>:finish:</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>:finish_register:</source>
        <translation>완료되었습니다</translation>
    </message>
    <message>
        <source>:first_msg_security:</source>
        <translation>이 대화의 메시지는 종단 간 암호화됩니다.</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>디렉터리 트리 만드는 중</translation>
    </message>
    <message>
        <source>:gigabytes:</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>:go_back:</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>:hide:</source>
        <translation>숨기기</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Velmorant 정보</translation>
    </message>
    <message>
        <source>:hint_add_dna:</source>
        <translation>연락처 추가</translation>
    </message>
    <message>
        <source>:hint_create_unique_file:</source>
        <translation>선택한 항목 전체를 하나의 암호화 파일로 묶습니다</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>파일 복호화</translation>
    </message>
    <message>
        <source>:hint_delete_dna:</source>
        <translation>연락처 삭제</translation>
    </message>
    <message>
        <source>:hint_disabled_contact:</source>
        <translation>이 연락처는 사용할 수 없습니다</translation>
    </message>
    <message>
        <source>:hint_dynamic_store:</source>
        <translation>유닛 크기는 가변적이며 파일용 공간을 미리 확보하지 않습니다</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>파일 및 폴더 암호화</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>가상 드라이브에 파일 추가 중 ...</translation>
    </message>
    <message>
        <source>:hint_keep_original_files:</source>
        <translation>작업 후에도 원본 파일을 유지합니다</translation>
    </message>
    <message>
        <source>:hint_pending_contact:</source>
        <translation>이 연락처가 아직 요청을 수락하지 않았습니다</translation>
    </message>
    <message>
        <source>:hint_replace_original:</source>
        <translation>암호화된 파일이 원본의 자리와 이름을 대신합니다</translation>
    </message>
    <message>
        <source>:hint_start_session:</source>
        <translation>로그인 중...</translation>
    </message>
    <message>
        <source>:hint_static_store:</source>
        <translation>유닛 크기가 고정되며 만들 때 공간을 확보할 수 있습니다</translation>
    </message>
    <message>
        <source>:hint_to_me:</source>
        <translation>나만을 위해 암호화합니다. 이 사용자만 파일을 복호화할 수 있습니다.</translation>
    </message>
    <message>
        <source>:hint_to_other:</source>
        <translation>독립 DNA로 암호화합니다. 파일 접근을 허용할 사람들에게 DNA를 직접 나눠 줄 수 있습니다.</translation>
    </message>
    <message>
        <source>:image_files:</source>
        <translation>이미지</translation>
    </message>
    <message>
        <source>:import_vu:</source>
        <translation>기존 유닛 가져오기</translation>
    </message>
    <message>
        <source>:inexistent_user:</source>
        <translation>사용자 이름이 존재하지 않습니다</translation>
    </message>
    <message>
        <source>:invalid_code:</source>
        <translation>잘못된 코드</translation>
    </message>
    <message>
        <source>:invalid_dna:</source>
        <translation>DNA 파일을 읽을 수 없습니다. 읽을 수 없는 형식이거나 손상된 파일입니다</translation>
    </message>
    <message>
        <source>:invalid_file_name:</source>
        <translation>파일 이름이 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>:invalid_picture:</source>
        <translation>사진을 읽을 수 없습니다. 다른 사진을 선택하세요.</translation>
    </message>
    <message>
        <source>:invalid_user_password:</source>
        <translation>사용자 이름 또는 비밀번호가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>:invitation_sent:</source>
        <translation>초대를 보냈습니다</translation>
    </message>
    <message>
        <source>:invite:</source>
        <translation>초대</translation>
    </message>
    <message>
        <source>:invite_friend:</source>
        <translation>Velmorant를 사용하지 않는 친구 초대</translation>
    </message>
    <message>
        <source>:invite_friend_short:</source>
        <translation>친구 초대</translation>
    </message>
    <message>
        <source>:job_and_more:</source>
        <translation>… 외 %1개</translation>
    </message>
    <message>
        <source>:job_changed_sources:</source>
        <translation>다음 파일은 읽는 동안 변경되었습니다. 원래대로 두었으며 출력은 남기지 않았습니다:</translation>
    </message>
    <message>
        <source>:job_missed_files:</source>
        <translation>다음 파일은 차례가 왔을 때 없거나 읽을 수 없었습니다:</translation>
    </message>
    <message>
        <source>:job_not_carried:</source>
        <translation>다음 항목은 제외되었습니다:</translation>
    </message>
    <message>
        <source>:job_outputs_beside:</source>
        <translation>기록된 출력: %1개, 원본 옆에 있습니다.</translation>
    </message>
    <message>
        <source>:job_outputs_in:</source>
        <translation>기록된 출력: %1개, 위치: %2</translation>
    </message>
    <message>
        <source>:job_reason_folder:</source>
        <translation>폴더, %1</translation>
    </message>
    <message>
        <source>:job_reason_link_dangling:</source>
        <translation>대상이 없는 링크</translation>
    </message>
    <message>
        <source>:job_reason_link_loop:</source>
        <translation>상위 폴더로 되돌아가는 링크</translation>
    </message>
    <message>
        <source>:job_reason_name_too_long:</source>
        <translation>경로가 너무 깁니다</translation>
    </message>
    <message>
        <source>:job_reason_no_space:</source>
        <translation>디스크에 남은 공간이 없습니다</translation>
    </message>
    <message>
        <source>:job_reason_not_found:</source>
        <translation>찾을 수 없음</translation>
    </message>
    <message>
        <source>:job_reason_not_regular:</source>
        <translation>일반 파일이 아닙니다</translation>
    </message>
    <message>
        <source>:job_reason_permission:</source>
        <translation>권한이 거부되었습니다</translation>
    </message>
    <message>
        <source>:job_reason_pipe:</source>
        <translation>파이프</translation>
    </message>
    <message>
        <source>:job_reason_read_only:</source>
        <translation>읽기 전용입니다</translation>
    </message>
    <message>
        <source>:job_reason_socket:</source>
        <translation>소켓</translation>
    </message>
    <message>
        <source>:job_renamed_outputs:</source>
        <translation>같은 이름의 파일이 이미 있어 다음 빈 이름으로 저장한 출력: %1개</translation>
    </message>
    <message>
        <source>:job_stopped_at:</source>
        <translation>%1에서 중단됨: %2</translation>
    </message>
    <message>
        <source>:keep_original_files:</source>
        <translation>원본 파일 유지</translation>
    </message>
    <message>
        <source>:keep_struct:</source>
        <translation>원본 폴더 구조 유지</translation>
    </message>
    <message>
        <source>:key_generation_failed:</source>
        <translation>계정 키를 만들 수 없습니다. 아무것도 등록되지 않았습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>:key_quality_good:</source>
        <translation>비밀번호 강도: 좋음</translation>
    </message>
    <message>
        <source>:key_quality_invalid:</source>
        <translation>비밀번호 강도: 허용 불가</translation>
    </message>
    <message>
        <source>:key_quality_low:</source>
        <translation>비밀번호 강도: 낮음</translation>
    </message>
    <message>
        <source>:key_quality_medium:</source>
        <translation>비밀번호 강도: 보통</translation>
    </message>
    <message>
        <source>:key_quality_very_good:</source>
        <translation>비밀번호 강도: 높음</translation>
    </message>
    <message>
        <source>:key_quality_very_low:</source>
        <translation>비밀번호 강도: 매우 낮음</translation>
    </message>
    <message>
        <source>:kxvu:</source>
        <translation>Velmorant 가상 유닛</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>언어 변경</translation>
    </message>
    <message>
        <source>:language_chosen:</source>
        <translation>선택한 언어:</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>언어 선택</translation>
    </message>
    <message>
        <source>:links_left_out:</source>
        <translation>대상이 없는 링크는 제외되었습니다:</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>불러오는 중...</translation>
    </message>
    <message>
        <source>:location:</source>
        <translation>위치</translation>
    </message>
    <message>
        <source>:login:</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>:look_for_dna:</source>
        <translation>DNA 찾기</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>나</translation>
    </message>
    <message>
        <source>:megabytes:</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>:memo_prompt:</source>
        <translation>메시지를 입력하세요</translation>
    </message>
    <message>
        <source>:message_no_key:</source>
        <translation>아직 보내지 않았습니다: 이 연락처의 키가 없거나 유효하지 않습니다. 키가 유효해지면 메시지가 전송됩니다.</translation>
    </message>
    <message>
        <source>:message_not_connected:</source>
        <translation>보내지 않았습니다: 이 연락처는 더 이상 나와 연결되어 있지 않습니다. 상대가 나를 다시 추가하면 메시지가 전송됩니다.</translation>
    </message>
    <message>
        <source>:message_too_long:</source>
        <translation>이 메시지는 너무 길어서 보낼 수 없습니다. %1자 이하로 줄여 주세요.</translation>
    </message>
    <message>
        <source>:message_undecryptable:</source>
        <translation>이 메시지를 복호화할 수 없었습니다.</translation>
    </message>
    <message>
        <source>:names_not_carried:</source>
        <translation>아무것도 암호화되지 않았습니다. 다음 이름은 암호화된 파일에서 그대로 돌아오지 않습니다. 이름을 바꾼 뒤 다시 시작하세요:</translation>
    </message>
    <message>
        <source>:new_message_from:</source>
        <translation>새 메시지:</translation>
    </message>
    <message>
        <source>:new_name:</source>
        <translation>새 이름</translation>
    </message>
    <message>
        <source>:new_virtual_unit_message:</source>
        <translation>새 가상 유닛을 만드는 도우미입니다. 전체 과정을 안내해 드립니다. 가상 드라이브는 파일과 폴더를 담는 컨테이너로 쓸 수 있는 암호화된 실제 파일입니다.</translation>
    </message>
    <message>
        <source>:new_virtual_unit_title:</source>
        <translation>새 가상 유닛 만들기</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>:no_account_yet:</source>
        <translation>아직 계정이 없나요? 가입하세요!</translation>
    </message>
    <message>
        <source>:no_camera:</source>
        <translation>이 컴퓨터에서 카메라를 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>:no_encrypt:</source>
        <translation>암호화 안 함(권장하지 않음)</translation>
    </message>
    <message>
        <source>:no_file_error:</source>
        <translation>선택된 파일이 없습니다</translation>
    </message>
    <message>
        <source>:no_notifications:</source>
        <translation>알림이 없습니다</translation>
    </message>
    <message>
        <source>:no_valid_contact:</source>
        <translation>유효하지 않은 연락처입니다.</translation>
    </message>
    <message>
        <source>:no_vu:</source>
        <translation>열린 가상 유닛이 없습니다</translation>
    </message>
    <message>
        <source>:not_decrypted_items:</source>
        <translation>다음 항목은 묶음 파일 뒤에 있어 복호화되지 않았습니다:</translation>
    </message>
    <message>
        <source>:not_found_search:</source>
        <translation>찾을 수 없습니다</translation>
    </message>
    <message>
        <source>:notifications:</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>:off_msg_init_session:</source>
        <translation>입력한 사용자는 이전에 '온라인'으로 로그인한 적이 있어야 합니다.</translation>
    </message>
    <message>
        <source>:offline_session_notice:</source>
        <translation>서비스에 연결할 수 없습니다. 오프라인으로 작업 중입니다. 다시 온라인으로 로그인할 때까지 메시지와 연락처가 업데이트되지 않습니다.</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>:open:</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>:open_dna_title:</source>
        <translation>DNA 열기</translation>
    </message>
    <message>
        <source>:open_failed:</source>
        <translation>열 수 없습니다. 데스크톱 실행기(xdg-open)가 없거나 실패했습니다. xdg-utils를 설치하거나 직접 여십시오:</translation>
    </message>
    <message>
        <source>:open_file_title:</source>
        <translation>파일 열기...</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>파일 열기</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>폴더 열기</translation>
    </message>
    <message>
        <source>:operation_aborted:</source>
        <translation>작업이 취소되었습니다</translation>
    </message>
    <message>
        <source>:partition_sel:</source>
        <translation>선택한 파티션</translation>
    </message>
    <message>
        <source>:partition_size:</source>
        <translation>파티션 크기</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>:password_too_short:</source>
        <translation>비밀번호는 8자 이상이어야 합니다</translation>
    </message>
    <message>
        <source>:passwords_differ:</source>
        <translation>비밀번호가 일치하지 않습니다</translation>
    </message>
    <message>
        <source>:previous:</source>
        <translation>이전</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>개인정보 처리방침</translation>
    </message>
    <message>
        <source>:rem_space:</source>
        <translation>남은 공간</translation>
    </message>
    <message>
        <source>:renombrar:</source>
        <translation>이름 바꾸기</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>비밀번호 다시 입력</translation>
    </message>
    <message>
        <source>:replace_original:</source>
        <translation>원본 교체</translation>
    </message>
    <message>
        <source>:replace_warning:</source>
        <translation>이 옵션은 암호화한 뒤 파일을 영구히 삭제합니다. 신중하게 사용하세요.</translation>
    </message>
    <message>
        <source>:retake_photo:</source>
        <translation>다시 찍기</translation>
    </message>
    <message>
        <source>:save_as:</source>
        <translation>다른 이름으로 저장...</translation>
    </message>
    <message>
        <source>:save_dna_title:</source>
        <translation>DNA 저장...</translation>
    </message>
    <message>
        <source>:save_file_error:</source>
        <translation>해당 폴더에 파일을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>:save_in_same_folder:</source>
        <translation>같은 폴더에 저장</translation>
    </message>
    <message>
        <source>:save_new_unit:</source>
        <translation>새 가상 드라이브를 다른 이름으로 저장 ...</translation>
    </message>
    <message>
        <source>:select_file:</source>
        <translation>파일 선택</translation>
    </message>
    <message>
        <source>:select_files:</source>
        <translation>찾아보기...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>폴더 선택</translation>
    </message>
    <message>
        <source>:select_image:</source>
        <translation>이미지 선택</translation>
    </message>
    <message>
        <source>:select_image_text:</source>
        <translation>이미지:</translation>
    </message>
    <message>
        <source>:select_individually:</source>
        <translation>개별 선택</translation>
    </message>
    <message>
        <source>:send_file_error:</source>
        <translation>파일을 보낼 수 없습니다.</translation>
    </message>
    <message>
        <source>:sending:</source>
        <translation>보내는 중</translation>
    </message>
    <message>
        <source>:sending_code:</source>
        <translation>인증 코드 전송 중</translation>
    </message>
    <message>
        <source>:service_unreachable:</source>
        <translation>%1의 서비스에 연결할 수 없습니다.</translation>
    </message>
    <message>
        <source>:show_name:</source>
        <translation>내 이름</translation>
    </message>
    <message>
        <source>:show_name_too_short:</source>
        <translation>이름은 5자 이상이어야 합니다</translation>
    </message>
    <message>
        <source>:show_profile:</source>
        <translation>프로필 보기</translation>
    </message>
    <message>
        <source>:size:</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>:size_unit:</source>
        <translation>크기 단위</translation>
    </message>
    <message>
        <source>:skipped_items:</source>
        <translation>다음 항목은 읽을 수 없어 건너뛰었습니다:</translation>
    </message>
    <message>
        <source>:specific_folder:</source>
        <translation>특정 폴더</translation>
    </message>
    <message>
        <source>:stand_alone_dna:</source>
        <translation>독립 DNA</translation>
    </message>
    <message>
        <source>:startup_folder_not_writable:</source>
        <translation>프로그램을 시작할 수 없습니다. 이 폴더에 쓸 수 없습니다(읽기 전용이거나 쓰기 권한이 없습니다):</translation>
    </message>
    <message>
        <source>:static_store:</source>
        <translation>고정 용량</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>이미지에서 꺼내기</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>이미지에 숨기기</translation>
    </message>
    <message>
        <source>:stegano_image_holds_nothing:</source>
        <translation>이 이미지는 너무 작아 어떤 파일도 숨길 수 없습니다. 더 큰 이미지를 선택하세요.</translation>
    </message>
    <message>
        <source>:stegano_oversize_file:</source>
        <translation>선택한 파일이 이미지에 담을 수 있는 크기보다 큽니다. 최대 파일 크기:</translation>
    </message>
    <message>
        <source>:stegano_oversize_image:</source>
        <translation>선택한 이미지가 너무 작아 선택한 파일을 담을 수 없습니다. 최소 이미지 크기:</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>스테가노그래피</translation>
    </message>
    <message>
        <source>:steganography_successfull:</source>
        <translation>스테가노그래피 완료</translation>
    </message>
    <message>
        <source>:stoping:</source>
        <translation>작업을 중지하는 중 ...</translation>
    </message>
    <message>
        <source>:successful_decrypt:</source>
        <translation>복호화 완료</translation>
    </message>
    <message>
        <source>:successful_encryption:</source>
        <translation>암호화 완료</translation>
    </message>
    <message>
        <source>:successfull_extraction:</source>
        <translation>추출 완료</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>지원</translation>
    </message>
    <message>
        <source>:take_photo:</source>
        <translation>사진 찍기</translation>
    </message>
    <message>
        <source>:unit_name:</source>
        <translation>유닛 이름</translation>
    </message>
    <message>
        <source>:unknown_error:</source>
        <translation>오류가 발생했습니다. 관련 파일과 그 DNA가 있는지 확인하세요.</translation>
    </message>
    <message>
        <source>:unreached_dna:</source>
        <translation>DNA 파일을 열 수 없습니다</translation>
    </message>
    <message>
        <source>:unselected_dna:</source>
        <translation>DNA가 선택되지 않음</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>파일이 선택되지 않음</translation>
    </message>
    <message>
        <source>:unselected_folder:</source>
        <translation>폴더가 선택되지 않음</translation>
    </message>
    <message>
        <source>:unselected_image:</source>
        <translation>이미지가 선택되지 않음</translation>
    </message>
    <message>
        <source>:user_created_successfully:</source>
        <translation>사용자가 생성되었습니다</translation>
    </message>
    <message>
        <source>:user_name_taken:</source>
        <translation>이미 사용 중인 사용자 이름입니다</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>사용자 이름 또는 이메일</translation>
    </message>
    <message>
        <source>:username:</source>
        <translation>사용자 이름</translation>
    </message>
    <message>
        <source>:uv_added:</source>
        <translation>가상 유닛에 추가됨: %1</translation>
    </message>
    <message>
        <source>:uv_deleted:</source>
        <translation>가상 유닛에서 삭제됨: %1</translation>
    </message>
    <message>
        <source>:uv_fail_add:</source>
        <translation>읽을 수 없는 파일은 추가되지 않았습니다:</translation>
    </message>
    <message>
        <source>:uv_fail_open:</source>
        <translation>가상 유닛을 열 수 없습니다:</translation>
    </message>
    <message>
        <source>:uv_fail_save:</source>
        <translation>가상 유닛을 저장할 수 없습니다. 목록에는 실제로 들어 있는 내용이 표시됩니다:</translation>
    </message>
    <message>
        <source>:uv_fail_why_damaged:</source>
        <translation>파일이 손상되었거나 불완전합니다.</translation>
    </message>
    <message>
        <source>:uv_fail_why_dir_full:</source>
        <translation>디렉터리에 이렇게 많은 항목을 담을 수 없습니다.</translation>
    </message>
    <message>
        <source>:uv_fail_why_in_use:</source>
        <translation>파일이 다른 작업이나 프로그램에서 사용 중입니다.</translation>
    </message>
    <message>
        <source>:uv_fail_why_io:</source>
        <translation>파일을 읽거나 쓰는 중 디스크에서 오류를 보고했습니다.</translation>
    </message>
    <message>
        <source>:uv_fail_why_key:</source>
        <translation>헤더가 사용자의 키로 열리지 않습니다. 파일이 손상되었거나 사용자의 것이 아닌 유닛으로 바뀌었습니다.</translation>
    </message>
    <message>
        <source>:uv_fail_why_missing:</source>
        <translation>파일이 존재하지 않습니다.</translation>
    </message>
    <message>
        <source>:uv_fail_why_no_space:</source>
        <translation>디스크에 남은 공간이 부족합니다.</translation>
    </message>
    <message>
        <source>:uv_fail_why_not_unit:</source>
        <translation>파일이 가상 유닛이 아닙니다.</translation>
    </message>
    <message>
        <source>:uv_fail_why_permission:</source>
        <translation>파일을 사용할 권한이 없습니다.</translation>
    </message>
    <message>
        <source>:uv_fail_why_read_only:</source>
        <translation>파일이 읽기 전용 디스크나 폴더에 있습니다.</translation>
    </message>
    <message>
        <source>:uv_fail_why_replaced:</source>
        <translation>디스크의 파일이 더 이상 열었던 유닛이 아닙니다(교체되었거나 다른 곳에서 변경됨). 아무것도 기록하지 않았습니다. 목록에서 유닛을 다시 여십시오.</translation>
    </message>
    <message>
        <source>:uv_journal_left:</source>
        <translation>이 유닛 옆에 있는 복구 파일(이름이 .journal로 끝남)은 현재 상태의 이 유닛을 위해 만들어진 것이 아니거나 읽을 수 없습니다. 사용하지 않고 그대로 두었습니다. 이 유닛을 변경하려면 다른 곳으로 옮기십시오.</translation>
    </message>
    <message>
        <source>:uv_locking:</source>
        <translation>가상 드라이브가 일시적으로 잠겼습니다. 남은 시간:</translation>
    </message>
    <message>
        <source>:uv_not_this_contact:</source>
        <translation>선택한 유닛은 이 사용자의 것이 아닙니다.</translation>
    </message>
    <message>
        <source>:valid_mark:</source>
        <translation>유효함</translation>
    </message>
    <message>
        <source>:validating_code:</source>
        <translation>코드 확인 중</translation>
    </message>
    <message>
        <source>:validation_code:</source>
        <translation>인증 코드</translation>
    </message>
    <message>
        <source>:validation_code_sent:</source>
        <translation>인증 코드가 이메일로 전송되었습니다. 아래에 입력하세요.</translation>
    </message>
    <message>
        <source>:validation_friendly:</source>
        <translation>본인인지 확인이 필요합니다</translation>
    </message>
    <message>
        <source>:velmorant_encrypted_folder:</source>
        <translation>암호화된 Velmorant 폴더</translation>
    </message>
    <message>
        <source>:velmorant_login_title:</source>
        <translation>Velmorant 로그인</translation>
    </message>
    <message>
        <source>:velmorant_register_title:</source>
        <translation>Velmorant 가입</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>이 작업을 하려면 연결을 확인하세요.</translation>
    </message>
    <message>
        <source>:virtual_unit_basics:</source>
        <translation>유닛 이름과 크기</translation>
    </message>
    <message>
        <source>:virtual_unit_created_successfully:</source>
        <translation>가상 유닛을 만들었습니다</translation>
    </message>
    <message>
        <source>:virtual_unit_list:</source>
        <translation>가상 유닛 목록</translation>
    </message>
    <message>
        <source>:virtual_unit_security:</source>
        <translation>가상 유닛 보안</translation>
    </message>
    <message>
        <source>:virtual_unit_security_question:</source>
        <translation>이 유닛을 어떻게 암호화하시겠습니까?</translation>
    </message>
    <message>
        <source>:virtual_unit_store:</source>
        <translation>가상 드라이브 저장 방식</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>가상 유닛</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>님이 친구가 되고 싶어 합니다.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant를 실행해 보겠습니다. 하지만 최상의 결과를 얻으려면 </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>최소 1024x768 해상도가 필요합니다</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>화면 해상도가 Velmorant에 비해 너무 작습니다.</translation>
    </message>
    <message>
        <source>:warn_uv_unselected_file:</source>
        <translation>선택된 파일이 없습니다</translation>
    </message>
    <message>
        <source>:warning_convert_image:</source>
        <translation>암호화를 위해 이미지는 BMP 형식이어야 합니다. 선택한 형식과 다르므로 변환해 드리겠습니다. 동의하십니까?</translation>
    </message>
    <message>
        <source>:who_are_you:</source>
        <translation>당신은 누구인가요?</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>입력 중 ...</translation>
    </message>
    <message>
        <source>:wrong_password:</source>
        <translation>비밀번호가 올바르지 않습니다</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>예</translation>
    </message>
</context>
</TS>
